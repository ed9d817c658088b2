# The launcher: its floors of static libraries (libraries.cmake), and the executable.
enable_language(RC)

# Defaults of the branding; the default build is never branded.
set(PELLWORTH_DEFAULT_NAME "pellworth")
set(PELLWORTH_DEFAULT_PRODUCT "Pellworth")
set(PELLWORTH_DEFAULT_COMPANY "Pellworth")
set(LAUNCHER_NAME "${PELLWORTH_DEFAULT_NAME}" CACHE STRING "File name of the launcher, without .exe")
set(LAUNCHER_ICON "" CACHE FILEPATH "Icon file (.ico); empty for the default icon")
set(LAUNCHER_VERSION "1.0.0.0" CACHE STRING "Version, four numbers")
set(LAUNCHER_PRODUCT "${PELLWORTH_DEFAULT_PRODUCT}" CACHE STRING "Product name")
set(LAUNCHER_COMPANY "${PELLWORTH_DEFAULT_COMPANY}" CACHE STRING "Company name")
set(LAUNCHER_DESCRIPTION "Pellworth Java application launcher" CACHE STRING "File description")
set(LAUNCHER_COPYRIGHT "Copyright (C) 2026 The Pellworth developers. MIT License" CACHE STRING "Copyright")
# DPI awareness in the manifest: yes (per monitor, as the java command), or no
# for applications whose Java does not scale its windows (Java 8 and older).
set(LAUNCHER_DPI_AWARE "yes" CACHE STRING "Declare per-monitor DPI awareness: yes or no")
set_property(CACHE LAUNCHER_DPI_AWARE PROPERTY STRINGS yes no)
if(NOT LAUNCHER_DPI_AWARE MATCHES "^(yes|no)$")
  message(FATAL_ERROR "DPI_AWARE must be yes or no (got '${LAUNCHER_DPI_AWARE}')")
endif()
# A branded build makes one launcher, the windowed one or (CONSOLE=yes) the
# console twin, under the brand's name; the default build makes both, the
# twin as pellworthc.exe.
option(LAUNCHER_CONSOLE "The launcher is the console twin" OFF)

include(${CMAKE_CURRENT_LIST_DIR}/branding.cmake)
pellworth_check_brand(LAUNCHER_NAME name "${LAUNCHER_NAME}")
pellworth_check_brand(LAUNCHER_ICON icon "${LAUNCHER_ICON}")
foreach(text PRODUCT COMPANY DESCRIPTION COPYRIGHT)
  pellworth_check_brand(LAUNCHER_${text} text "${LAUNCHER_${text}}")
endforeach()
pellworth_version_numbers(version_numbers LAUNCHER_VERSION "${LAUNCHER_VERSION}")
string(JOIN "," LAUNCHER_VERSION_COMMAS ${version_numbers})

find_package(Python3 REQUIRED COMPONENTS Interpreter)

include(${CMAKE_CURRENT_LIST_DIR}/libraries.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/download_page.cmake)
if(PELLWORTH_ARCH STREQUAL arm64)
  # Import libraries for every DLL the launcher links, and msvcrt for the
  # start-up's formatting.
  include(${CMAKE_CURRENT_LIST_DIR}/arm64-imports.cmake)
  get_target_property(arm64_dlls pellworth_base INTERFACE_LINK_LIBRARIES)
  list(FILTER arm64_dlls EXCLUDE REGEX "[$<>:]")
  set(PELLWORTH_ARM64_IMPORTS ${CMAKE_BINARY_DIR}/imports)
  pellworth_arm64_imports(${PELLWORTH_ARM64_IMPORTS} ${arm64_dlls} msvcrt)
endif()

# Resources.
if(LAUNCHER_ICON)
  get_filename_component(LAUNCHER_ICON "${LAUNCHER_ICON}" ABSOLUTE)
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
if(PELLWORTH_ARCH STREQUAL arm64)
  set(PELLWORTH_ARCHITECTURE arm64)
elseif(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(PELLWORTH_ARCHITECTURE amd64)
else()
  set(PELLWORTH_ARCHITECTURE X86)
endif()
# Its identity: Pellworth's own, or Company.Product.Name of a brand in the
# letters and digits that an assembly name may hold for certain.
if(LAUNCHER_NAME STREQUAL PELLWORTH_DEFAULT_NAME AND LAUNCHER_PRODUCT STREQUAL PELLWORTH_DEFAULT_PRODUCT
   AND LAUNCHER_COMPANY STREQUAL PELLWORTH_DEFAULT_COMPANY)
  set(PELLWORTH_MANIFEST_NAME Microsoft.Windows.PellworthJavaClassLoader)
else()
  set(name_parts)
  foreach(text "${LAUNCHER_COMPANY}" "${LAUNCHER_PRODUCT}" "${LAUNCHER_NAME}")
    string(REGEX REPLACE "[^A-Za-z0-9]" "" part "${text}")
    if(part)
      list(APPEND name_parts ${part})
    endif()
  endforeach()
  string(JOIN "." PELLWORTH_MANIFEST_NAME ${name_parts})
  if(NOT PELLWORTH_MANIFEST_NAME)
    set(PELLWORTH_MANIFEST_NAME Application)
  endif()
endif()
string(JOIN "." PELLWORTH_MANIFEST_VERSION ${version_numbers})
# The manifest's template and its DPI block are those of pellworth-brand,
# read from its header: the texts of its two raw literals.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/brand/manifest_template.h)
file(READ ${CMAKE_SOURCE_DIR}/brand/manifest_template.h manifest_header)
foreach(literal kManifestDpiBlock kManifestTemplate)
  string(FIND "${manifest_header}" "${literal}[] = R\"manifest(" begin)
  if(begin LESS 0)
    message(FATAL_ERROR "brand/manifest_template.h holds no ${literal}")
  endif()
  string(LENGTH "${literal}[] = R\"manifest(" lead)
  math(EXPR begin "${begin} + ${lead}")
  string(SUBSTRING "${manifest_header}" ${begin} -1 rest)
  string(FIND "${rest}" ")manifest\";" end)
  string(SUBSTRING "${rest}" 0 ${end} ${literal})
endforeach()
if(LAUNCHER_DPI_AWARE STREQUAL "yes")
  set(PELLWORTH_MANIFEST_DPI "${kManifestDpiBlock}")
else()
  set(PELLWORTH_MANIFEST_DPI "")
endif()
pellworth_xml_text(PELLWORTH_MANIFEST_DESCRIPTION "${LAUNCHER_PRODUCT}")
set(PELLWORTH_MANIFEST ${CMAKE_BINARY_DIR}/res/pellworth.manifest)
file(CONFIGURE OUTPUT ${PELLWORTH_MANIFEST} CONTENT "${kManifestTemplate}" @ONLY)
# The .rc file reads its strings' escapes: every text goes in escaped.
foreach(text VERSION PRODUCT COMPANY DESCRIPTION COPYRIGHT ICON)
  pellworth_rc_text(PELLWORTH_RC_${text} "${LAUNCHER_${text}}")
endforeach()
pellworth_rc_text(PELLWORTH_RC_MANIFEST "${PELLWORTH_MANIFEST}")

# pellworth_add_launcher(TARGET [TEST_BUILD] [CONSOLE] [NAME name] [MAIN file]
#                        [DOWNLOAD_PAGE address] [SOURCES file...]):
# a launcher exe of the floors, the resources and the entry point: the
# windowed one (MAIN, for a benchmark's, in place of launcher/main.cpp), or
# with CONSOLE the console twin (console subsystem). NAME is
# its file name without .exe, which its version information gives too
# (without NAME: the target's name, and LAUNCHER_NAME in the version
# information). DOWNLOAD_PAGE takes the place of LAUNCHER_DOWNLOAD_PAGE in
# its resources. SOURCES are linked in before the libraries, so they take the
# place of a library's file of the same symbols. A TEST_BUILD keeps its
# symbols, so that a fault can be traced.
function(pellworth_add_launcher target)
  cmake_parse_arguments(L "TEST_BUILD;CONSOLE" "NAME;MAIN;DOWNLOAD_PAGE" "SOURCES" ${ARGN})
  # The resources are the same for every launcher but for its file name (and
  # a test's download page).
  if(L_NAME)
    pellworth_rc_text(PELLWORTH_RC_NAME "${L_NAME}")
  else()
    pellworth_rc_text(PELLWORTH_RC_NAME "${LAUNCHER_NAME}")
  endif()
  if(L_DOWNLOAD_PAGE)
    pellworth_check_brand(DOWNLOAD_PAGE address "${L_DOWNLOAD_PAGE}")
    pellworth_rc_text(PELLWORTH_RC_DOWNLOAD_PAGE "${L_DOWNLOAD_PAGE}")
  else()
    pellworth_rc_text(PELLWORTH_RC_DOWNLOAD_PAGE "${LAUNCHER_DOWNLOAD_PAGE}")
  endif()
  set(rc ${CMAKE_BINARY_DIR}/res/${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/res/pellworth.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${LAUNCHER_ICON};${PELLWORTH_MANIFEST}")
  if(L_CONSOLE)
    add_executable(${target} ${CMAKE_SOURCE_DIR}/launcher/console_main.cpp)
    set(subsystem -mconsole)
  else()
    if(NOT L_MAIN)
      set(L_MAIN ${CMAKE_SOURCE_DIR}/launcher/main.cpp)
    endif()
    add_executable(${target} WIN32 ${L_MAIN})
    set(subsystem -mwindows)
  endif()
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/base/heap_win32.cpp
    ${PELLWORTH_STACK_GUARD} ${L_SOURCES})
  if(NOT PELLWORTH_ARCH STREQUAL arm64)
    target_sources(${target} PRIVATE ${rc})
  else()
    # The resources as binutils' windres writes them for the other builds
    # (and pellworth-brand for a brand), in a .res file: it writes no ARM64
    # object, and lld links a .res given to it as it is.
    set(res ${CMAKE_BINARY_DIR}/res/${target}.res)
    add_custom_command(OUTPUT ${res}
      COMMAND ${CMAKE_RC_COMPILER} -O res ${rc} ${res}
      DEPENDS ${rc} ${LAUNCHER_ICON} ${PELLWORTH_MANIFEST}
      COMMENT "Writing the resources of ${target}")
    target_sources(${target} PRIVATE ${res})
    set_source_files_properties(${res} PROPERTIES HEADER_FILE_ONLY TRUE)
    target_link_options(${target} PRIVATE ${res})
    if(L_CONSOLE)
      set(entry console_entry)
    else()
      set(entry windowed_entry)
    endif()
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/base/arm64/start_up.cpp
      ${CMAKE_SOURCE_DIR}/base/arm64/${entry}.cpp)
    # Machine code, not LTO's form: the code generator calls its functions
    # (memset, __chkstk) after LTO has dropped what no source called.
    set_source_files_properties(${CMAKE_SOURCE_DIR}/base/arm64/start_up.cpp
      PROPERTIES COMPILE_OPTIONS -fno-lto)
    target_link_directories(${target} PRIVATE ${PELLWORTH_ARM64_IMPORTS})
    target_link_libraries(${target} PRIVATE msvcrt)
  endif()
  if(L_NAME)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME "${L_NAME}")
  endif()
  target_compile_options(${target} PRIVATE ${PELLWORTH_PRODUCT_FLAGS})
  target_link_libraries(${target} PRIVATE pellworth_sequence)
  set_target_properties(${target} PROPERTIES PELLWORTH_WHOLE_PROGRAM ON)
  if(NOT L_TEST_BUILD)
    target_link_options(${target} PRIVATE -s)
  endif()
  # The Java main method runs on the primary thread: 1 MiB reserved, 4 KiB committed.
  target_link_options(${target} PRIVATE -flto -Os
    -static -Wl,--gc-sections ${subsystem} "SHELL:-Xlinker --stack -Xlinker 0x100000,0x1000")
endfunction()

# `pellworth` is the build's launcher, under LAUNCHER_NAME; the default build
# makes the console twin beside it (PELLWORTH_CONSOLE_LAUNCHER names the
# target of a console launcher, for the tests).
if(LAUNCHER_CONSOLE)
  pellworth_add_launcher(pellworth CONSOLE NAME "${LAUNCHER_NAME}")
  set(PELLWORTH_CONSOLE_LAUNCHER pellworth)
else()
  pellworth_add_launcher(pellworth NAME "${LAUNCHER_NAME}")
  pellworth_add_launcher(pellworth_console CONSOLE NAME "${LAUNCHER_NAME}c")
  # The default icon is drawn once, by the launcher's target.
  add_dependencies(pellworth_console pellworth)
  set(PELLWORTH_CONSOLE_LAUNCHER pellworth_console)
endif()
