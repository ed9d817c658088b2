# The launcher's code in floors, each a static library that links only the one
# below it:
#   0 pellworth_base      base/: our stand-ins for the platform's template
#                          libraries, the owner template, platform primitives
#   1 pellworth_shared    common/: what every stage takes: LaunchContext, the
#                          failure type, the messages and their reporting, the
#                          observer, argument splitting, the module path and
#                          settings file reading with the expansion of its
#                          tokens, JavaVersion, path and runtime layout helpers
#   2 pellworth_stages    the stages: config/, runtime/, vm/, splash/; a stage
#                          includes no other stage
#   3 pellworth_sequence  launcher/: the plan of the launch with its host, the
#                          sequence, the entry points (windowed and console)
#     pellworth_pe        pe/: the PE reader of the tools, beside it (pe/
#                          CMakeLists.txt); neither includes the other
#   4 pellworth_check_formats  check/formats/: the check tool's readers of bytes
#     pellworth-brand     brand/: the branding tool, beside them
#   5 pellworth_check_record   check/record/: the record of the plan's run
#   6 pellworth_check_report   check/report/: the report and its writers
#   7 pellworth_check_checks   check/checks/: facts to findings
#   8 pellworth_check_plan     check/plan/: the plan's run, on the launcher's plan
#   9 pellworth-check     check/main.cpp, the tool's entry point
# The native builds (the VM hosting code against the real JVM, the readers'
# unit tests and fuzz targets) link the same libraries, made of their
# PORTABLE sources only. Every product file is named here: the floor map
# written from these lists is what the include check (cmake/check_floors.py)
# holds each #include against.

# No exceptions, no RTTI; on Windows size matters too: unused sections dropped.
set(PELLWORTH_PRODUCT_FLAGS -fno-exceptions -fno-rtti -Wall -Wextra)
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  list(APPEND PELLWORTH_PRODUCT_FLAGS -Os -fno-threadsafe-statics
    -fno-asynchronous-unwind-tables -ffunction-sections -fdata-sections)
  # The launcher exe is optimised as a whole (pellworth_add_launcher links
  # with -flto); the objects keep their machine code as well, for the tests
  # and the check tool, which link them as they are.
  if(PELLWORTH_ARCH STREQUAL arm64)
    # Only the launcher exes link them there: clang's LTO objects as they are.
    list(APPEND PELLWORTH_PRODUCT_FLAGS -flto)
  else()
    list(APPEND PELLWORTH_PRODUCT_FLAGS -flto -ffat-lto-objects)
  endif()
  # A guard on every function with an array or a local whose address is
  # taken; the guard and its seed are base/stack_guard_win32.cpp's.
  list(APPEND PELLWORTH_PRODUCT_FLAGS -fstack-protector-strong)
endif()

set(PELLWORTH_FLOOR_MAP "")

# pellworth_floor(NAME LEVEL BELOW lib HEADERS ... PORTABLE ... WINDOWS ... EXTRA ...)
# EXTRA files belong to the floor but to no library (the exe's own sources).
function(pellworth_floor name level)
  cmake_parse_arguments(F "" "BELOW" "HEADERS;PORTABLE;WINDOWS;EXTRA" ${ARGN})
  foreach(file IN LISTS F_HEADERS F_PORTABLE F_WINDOWS F_EXTRA)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${file})
      message(FATAL_ERROR "${name}: no file ${file}")
    endif()
    string(APPEND PELLWORTH_FLOOR_MAP "${level} ${name} ${file}\n")
  endforeach()
  set(PELLWORTH_FLOOR_MAP "${PELLWORTH_FLOOR_MAP}" PARENT_SCOPE)

  set(sources ${F_PORTABLE} ${F_HEADERS})
  if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    list(APPEND sources ${F_WINDOWS})
  endif()
  list(TRANSFORM sources PREPEND ${CMAKE_SOURCE_DIR}/)
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  target_compile_options(${name} PRIVATE ${PELLWORTH_PRODUCT_FLAGS})
  if(F_BELOW)
    target_link_libraries(${name} PUBLIC ${F_BELOW})
  endif()
endfunction()

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(PELLWORTH_PLATFORM_HALF _win32)
else()
  set(PELLWORTH_PLATFORM_HALF _posix)
endif()

# The launcher's messages are formatted by wvsprintfA, but in the ARM64 build
# (base/arm64/format_text.cpp).
if(PELLWORTH_ARCH STREQUAL arm64)
  set(PELLWORTH_FORMAT_TEXT base/arm64/format_text.cpp)
else()
  set(PELLWORTH_FORMAT_TEXT base/format_text_win32.cpp)
endif()

pellworth_floor(pellworth_base 0
  HEADERS base/ansi_string.h base/string_list.h base/platform.h base/window_handle.h
    base/scoped_handle.h base/heap_block.h base/win32_handles.h base/app_module.h
    base/window_base.h base/text_conversion.h base/ascii.h base/thread.h base/ansi_characters.h
    base/users_encoding_posix.h base/dll_search.h
  PORTABLE base/ansi_string.cpp base/string_list.cpp base/platform${PELLWORTH_PLATFORM_HALF}.cpp
    base/text_conversion${PELLWORTH_PLATFORM_HALF}.cpp base/thread${PELLWORTH_PLATFORM_HALF}.cpp
    base/ansi_characters${PELLWORTH_PLATFORM_HALF}.cpp
  WINDOWS base/app_module.cpp base/window_base.cpp base/process_heap_win32.cpp
    base/dll_search.cpp ${PELLWORTH_FORMAT_TEXT}
  EXTRA base/stack_guard_win32.cpp base/heap_win32.cpp base/arm64/start_up.cpp
    base/arm64/console_entry.cpp base/arm64/windowed_entry.cpp base/arm64/format_text.cpp
    base/format_text_win32.cpp base/platform_win32.cpp base/platform_posix.cpp
    base/text_conversion_win32.cpp base/text_conversion_posix.cpp
    base/thread_win32.cpp base/thread_posix.cpp
    base/ansi_characters_win32.cpp base/ansi_characters_posix.cpp)
target_include_directories(pellworth_base PUBLIC ${CMAKE_SOURCE_DIR} ${JDK_HOME}/include)
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  target_include_directories(pellworth_base PUBLIC ${CMAKE_SOURCE_DIR}/vm/win32)
  target_compile_definitions(pellworth_base PUBLIC
    WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
  # The exes' imports, KnownDLLs only: anything else is loaded by name once
  # the search is limited (base/dll_search.h).
  target_link_libraries(pellworth_base PUBLIC ole32 user32 gdi32 advapi32 kernel32)
  # The stack guard, machine code only: the compiler refers to it after
  # whole-program optimisation, too late for a definition in that form.
  add_library(pellworth_stack_guard OBJECT ${CMAKE_SOURCE_DIR}/base/stack_guard_win32.cpp)
  target_compile_options(pellworth_stack_guard PRIVATE -Os -Wall -Wextra)
  target_sources(pellworth_base PRIVATE $<TARGET_OBJECTS:pellworth_stack_guard>)
  set(PELLWORTH_STACK_GUARD $<TARGET_OBJECTS:pellworth_stack_guard>)
  if(PELLWORTH_ARCH STREQUAL arm64)
    # The <new> of the ARM64 build, which has no C++ standard library.
    target_include_directories(pellworth_base SYSTEM PUBLIC ${CMAKE_SOURCE_DIR}/base/arm64)
  else()
    # Everything but a launcher exe links the objects' machine code as it is:
    # the linker must not read their whole-program form beside it.
    target_link_options(pellworth_base INTERFACE
      $<$<NOT:$<BOOL:$<TARGET_PROPERTY:PELLWORTH_WHOLE_PROGRAM>>>:-fno-use-linker-plugin>)
  endif()
else()
  target_include_directories(pellworth_base PUBLIC ${JDK_HOME}/include/linux)
  # The VM start probe waits on a thread of its own.
  find_package(Threads REQUIRED)
  target_link_libraries(pellworth_base PUBLIC Threads::Threads)
endif()

pellworth_floor(pellworth_shared 1 BELOW pellworth_base
  HEADERS common/launch_context.h common/launch_failure.h common/launch_observer.h
    common/messages.h common/error_report.h common/argument_split.h common/module_path.h
    common/settings_file.h common/java_version.h common/path_exists.h common/runtime_layout.h
    common/setting_expansion.h common/environment_variable.h common/pe_header.h
    common/release_file.h common/folder_listing.h common/java_option_facts.h
    common/download_page.h common/main_form.h
    vm/win32/jni_md.h
  PORTABLE common/launch_failure.cpp common/launch_observer.cpp common/error_report.cpp
    common/runtime_layout.cpp common/setting_expansion.cpp common/argument_split.cpp
    common/java_version.cpp common/pe_header.cpp common/release_file.cpp
    common/folder_listing${PELLWORTH_PLATFORM_HALF}.cpp
    common/download_page.cpp common/download_page${PELLWORTH_PLATFORM_HALF}.cpp
    common/main_form.cpp
  EXTRA common/folder_listing_win32.cpp common/folder_listing_posix.cpp
    common/download_page_win32.cpp common/download_page_posix.cpp
  WINDOWS common/error_report_win32.cpp common/module_path.cpp
    common/settings_file.cpp common/path_exists.cpp
    common/environment_variable.cpp common/pe_header_win32.cpp common/release_file_win32.cpp)

pellworth_floor(pellworth_stages 2 BELOW pellworth_shared
  HEADERS config/launch_settings.h config/settings_schema.h config/display_settings.h
    config/java_options.h config/class_path_wildcards.h config/settings_text.h
    runtime/private_runtime.h runtime/registered_runtime.h runtime/installed_runtime.h
    runtime/registry_key.h runtime/runtime_mark.h
    runtime/version_requirement.h runtime/vm_library_choice.h
    vm/vm_library.h vm/vm_start.h vm/vm_start_probe.h vm/vm_output.h vm/java_main.h
    vm/java_description.h
    splash/splash_screen.h splash/splash_screen_window.h splash/bitmap_file.h
    splash/gdi_objects.h splash/splash_image.h splash/splash_scale.h splash/bitmap_layout.h
    splash/dpi_lookup.h
  PORTABLE vm/vm_start.cpp vm/vm_start_probe.cpp vm/vm_output.cpp vm/java_main.cpp vm/java_description.cpp
    config/settings_schema.cpp
    config/java_options.cpp config/class_path_wildcards.cpp config/settings_text.cpp
    runtime/version_requirement.cpp splash/bitmap_layout.cpp splash/splash_scale.cpp
  WINDOWS config/launch_settings.cpp config/display_settings.cpp
    runtime/private_runtime.cpp runtime/registered_runtime.cpp runtime/installed_runtime.cpp
    runtime/registry_key.cpp runtime/runtime_mark.cpp runtime/vm_library_choice.cpp
    vm/vm_library.cpp
    splash/splash_screen.cpp splash/splash_screen_window.cpp splash/bitmap_file.cpp
    splash/splash_image.cpp splash/dpi_lookup.cpp)

pellworth_floor(pellworth_sequence 3 BELOW pellworth_stages
  HEADERS launcher/launch_host.h launcher/launch_plan.h launcher/process_host.h
    launcher/launch_sequence.h
  WINDOWS launcher/launch_plan.cpp launcher/launch_sequence.cpp
  EXTRA launcher/main.cpp launcher/console_main.cpp)

# The tools' PE reader stands beside the plan, on no floor of the launcher's:
# portable C++17 that the branding tool compiles with its own sources.
file(GLOB PELLWORTH_PE_FILES RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/pe/*.h ${CMAKE_SOURCE_DIR}/pe/*.cpp)
foreach(file IN LISTS PELLWORTH_PE_FILES)
  string(APPEND PELLWORTH_FLOOR_MAP "3 pellworth_pe ${file}\n")
endforeach()

# The check tool stands on the plan that it observes, in rooms one above the
# other (check/CMakeLists.txt): the formats read from bytes, beside the
# branding tool; the plan's record; the report, its model and writers; the
# checks that fill it; the plan's run; the entry point on top.
set(PELLWORTH_CHECK_ROOMS formats:4 record:5 report:6 checks:7 plan:8)
foreach(room IN LISTS PELLWORTH_CHECK_ROOMS)
  string(REPLACE ":" ";" room ${room})
  list(GET room 0 folder)
  list(GET room 1 level)
  file(GLOB files RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/check/${folder}/*.h ${CMAKE_SOURCE_DIR}/check/${folder}/*.cpp)
  foreach(file IN LISTS files)
    string(APPEND PELLWORTH_FLOOR_MAP "${level} pellworth_check_${folder} ${file}\n")
  endforeach()
endforeach()
string(APPEND PELLWORTH_FLOOR_MAP "9 pellworth-check check/main.cpp\n")

# The branding tool stands beside it, on the tools' PE reader and two
# headers of the shared floor (the machines' numbers, the download page's
# name); it is no part of a launcher.
file(GLOB PELLWORTH_BRAND_FILES RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/brand/*.h ${CMAKE_SOURCE_DIR}/brand/*.cpp)
foreach(file IN LISTS PELLWORTH_BRAND_FILES)
  string(APPEND PELLWORTH_FLOOR_MAP "4 pellworth_brand ${file}\n")
endforeach()

file(WRITE ${CMAKE_BINARY_DIR}/floors.txt "${PELLWORTH_FLOOR_MAP}")
