# The bridge from `make LAUNCHER_NAME=... PRODUCT=... CONSOLE=yes` to the cache of a branded
# build. The Makefile hands each given text over in the environment variable
# PELLWORTH_BRAND_<make variable>, untouched by make or a shell. Run with -P it
# only checks them, before any build folder exists; given to cmake with -C it
# stores them as the LAUNCHER_* cache entries.
cmake_policy(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/branding.cmake)

foreach(entry LAUNCHER_NAME:name ICON:icon VERSION:version PRODUCT:text COMPANY:text
              DESCRIPTION:text COPYRIGHT:text DOWNLOAD_PAGE:address CONSOLE:switch)
  string(REPLACE ":" ";" entry ${entry})
  list(GET entry 0 variable)
  list(GET entry 1 kind)
  if(NOT DEFINED ENV{PELLWORTH_BRAND_${variable}})
    continue()
  endif()
  set(value "$ENV{PELLWORTH_BRAND_${variable}}")
  pellworth_check_brand(${variable} ${kind} "${value}")
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    if(variable STREQUAL "LAUNCHER_NAME")
      set(LAUNCHER_NAME "${value}" CACHE STRING "" FORCE)
    elseif(variable STREQUAL "CONSOLE")
      string(COMPARE EQUAL "${value}" "yes" console)
      set(LAUNCHER_CONSOLE ${console} CACHE BOOL "" FORCE)
    else()
      set(LAUNCHER_${variable} "${value}" CACHE STRING "" FORCE)
    endif()
  endif()
endforeach()
