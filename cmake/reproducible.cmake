# Reproducible builds: the same sources give the same bytes, whatever the
# folder they are built in and whenever they are built. Applies to every
# target of the tree.

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  # No link time in the PE header, so the header's checksum, which the linker
  # computes over the whole image, depends on the contents alone.
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# A path that reaches a binary (through __FILE__, an assertion or debug
# information) names the file relative to the source or the build folder.
# The build folder may lie inside the source folder: its map comes last,
# and the compiler takes the last that matches.
add_compile_options(
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=>"
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_BINARY_DIR}/=>")
