# Branding texts: the checks that keep them intact on their way into the
# resources, and the escapes of the two languages they are written in (the .rc
# file and the manifest's XML). Used by launcher.cmake and brand-cache.cmake.

# Fails with a message that names `label` (the variable as the user gave it)
# unless `value` can be stored as it is. `kind` is name, version, icon, text
# or switch (yes or no).
function(pellworth_check_brand label kind value)
  if(kind STREQUAL "switch")
    if(NOT value STREQUAL "yes" AND NOT value STREQUAL "no")
      message(FATAL_ERROR "${label} must be yes or no (got '${value}')")
    endif()
    return()
  endif()
  if(value MATCHES "\"")
    message(FATAL_ERROR "${label} holds a double quote, which the version information cannot store: "
      "give it without one (got '${value}')")
  endif()
  string(ASCII 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 127
    controls)
  if(value MATCHES "[${controls}]")
    message(FATAL_ERROR "${label} holds a control character (a line feed or a tab, for example), "
      "which the version information cannot store")
  endif()
  if(kind STREQUAL "name")
    if(value STREQUAL "" OR value MATCHES "[\\/:*?<>|]" OR value MATCHES "[. ]$")
      message(FATAL_ERROR "${label} must be a Windows file name without .exe: not empty, none of "
        "\\ / : * ? < > |, and no dot or space at the end (got '${value}')")
    endif()
  elseif(kind STREQUAL "version")
    pellworth_version_numbers(numbers "${label}" "${value}")
  elseif(kind STREQUAL "address")
    # It ends a wvsprintfA format and is shown in the ANSI code page.
    if(value STREQUAL "")
      message(FATAL_ERROR "${label} must not be empty: give the address of a download page")
    endif()
    if(value MATCHES "%")
      message(FATAL_ERROR "${label} holds a percent sign, which the message's format would read "
        "as a placeholder: give the address without one (got '${value}')")
    endif()
    if(NOT value MATCHES "^[ -~]*$")
      message(FATAL_ERROR "${label} holds a character outside ASCII, which the message, shown in "
        "the system's ANSI code page, cannot hold for every user: give the address in ASCII "
        "(got '${value}')")
    endif()
    string(LENGTH "${value}" length)
    if(length GREATER 512)
      message(FATAL_ERROR "${label} is longer than 512 characters, more than the message can "
        "show (got ${length})")
    endif()
  elseif(kind STREQUAL "icon")
    get_filename_component(path "${value}" ABSOLUTE)
    if(NOT value STREQUAL "" AND NOT EXISTS "${path}")
      message(FATAL_ERROR "${label}: no icon file at ${path}")
    endif()
  endif()
endfunction()

# Sets `out` to the four numbers of a version text, without leading zeros.
function(pellworth_version_numbers out label value)
  if(NOT value MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
    message(FATAL_ERROR "${label} must be four numbers, like 1.0.0.0 (got '${value}')")
  endif()
  string(REPLACE "." ";" parts "${value}")
  set(numbers)
  foreach(part IN LISTS parts)
    string(REGEX MATCH "^0*([0-9]+)$" part "${part}")
    set(part ${CMAKE_MATCH_1})
    string(LENGTH "${part}" digits)
    if(digits GREATER 5 OR part GREATER 65535)
      message(FATAL_ERROR "${label}: ${part} is above 65535, the largest number that a part of a "
        "version can hold (got '${value}')")
    endif()
    list(APPEND numbers ${part})
  endforeach()
  set(${out} ${numbers} PARENT_SCOPE)
endfunction()

# A text for a string of the .rc file, whose escapes begin with a backslash.
function(pellworth_rc_text out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A text for a C string literal, which the checks keep free of double quotes
# and control characters.
function(pellworth_c_text out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A text for the manifest's XML (element text; attribute values are quoted
# with double quotes, which the checks keep out).
function(pellworth_xml_text out value)
  string(REPLACE "&" "&amp;" value "${value}")
  string(REPLACE "<" "&lt;" value "${value}")
  string(REPLACE ">" "&gt;" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
