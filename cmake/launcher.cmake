# The launcher: its floors of static libraries (libraries.cmake), and the executable.
enable_language(RC)

set(LAUNCHER_NAME "pellworth" CACHE STRING "File name of the launcher, without .exe")
set(LAUNCHER_ICON "" CACHE FILEPATH "Icon file (.ico); empty for the default icon")
set(LAUNCHER_VERSION "1.0.0.0" CACHE STRING "Version, four numbers")
set(LAUNCHER_PRODUCT "Pellworth" CACHE STRING "Product name")
set(LAUNCHER_COMPANY "Pellworth" CACHE STRING "Company name")
set(LAUNCHER_DESCRIPTION "Pellworth Java application launcher" CACHE STRING "File description")
set(LAUNCHER_COPYRIGHT "Copyright (C) 2026 The Pellworth developers" CACHE STRING "Copyright")

if(NOT LAUNCHER_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "LAUNCHER_VERSION must be four numbers, like 1.0.0.0 (got '${LAUNCHER_VERSION}')")
endif()
string(REPLACE "." "," LAUNCHER_VERSION_COMMAS "${LAUNCHER_VERSION}")

find_package(Python3 REQUIRED COMPONENTS Interpreter)

include(${CMAKE_CURRENT_LIST_DIR}/libraries.cmake)

# Resources.
if(LAUNCHER_ICON)
  get_filename_component(LAUNCHER_ICON "${LAUNCHER_ICON}" ABSOLUTE)
  if(NOT EXISTS "${LAUNCHER_ICON}")
    message(FATAL_ERROR "LAUNCHER_ICON: no icon file at ${LAUNCHER_ICON}")
  endif()
else()
  set(LAUNCHER_ICON ${CMAKE_BINARY_DIR}/res/pellworth.ico)
  add_custom_command(OUTPUT ${LAUNCHER_ICON}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/res/make_icon.py ${LAUNCHER_ICON}
    DEPENDS ${CMAKE_SOURCE_DIR}/res/make_icon.py
    COMMENT "Drawing the default icon")
endif()
# The manifest names the architecture of the build, for its own identity and
# for the common controls it binds: a 64-bit exe that asks for the X86 ones
# does not start.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(PELLWORTH_ARCHITECTURE amd64)
else()
  set(PELLWORTH_ARCHITECTURE X86)
endif()
set(PELLWORTH_MANIFEST ${CMAKE_BINARY_DIR}/res/pellworth.manifest)
configure_file(${CMAKE_SOURCE_DIR}/res/pellworth.manifest.in ${PELLWORTH_MANIFEST} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/res/pellworth.rc.in ${CMAKE_BINARY_DIR}/res/pellworth.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/res/pellworth.rc PROPERTIES
  OBJECT_DEPENDS "${LAUNCHER_ICON};${PELLWORTH_MANIFEST}")

add_executable(pellworth WIN32
  ${CMAKE_SOURCE_DIR}/launcher/main.cpp
  ${CMAKE_SOURCE_DIR}/base/heap_win32.cpp
  ${CMAKE_BINARY_DIR}/res/pellworth.rc)
set_target_properties(pellworth PROPERTIES OUTPUT_NAME ${LAUNCHER_NAME})
target_compile_options(pellworth PRIVATE ${PELLWORTH_PRODUCT_FLAGS})
target_link_libraries(pellworth PRIVATE pellworth_sequence)
# The Java main method runs on the primary thread: 1 MiB reserved, 4 KiB committed.
target_link_options(pellworth PRIVATE
  -static -s -Wl,--gc-sections -mwindows
  -Xlinker --stack -Xlinker 0x100000,0x1000)
