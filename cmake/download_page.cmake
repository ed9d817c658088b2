# The address that the message about a missing Java runtime sends the user
# to: DOWNLOAD_PAGE=... on the make command line, like the branding texts
# (checked as they are, see branding.cmake). It ends the message's wvsprintfA
# format, so it holds no percent sign, and reaches the sources as the string
# literal of a generated header, which no shell or make reads.
include(${CMAKE_CURRENT_LIST_DIR}/branding.cmake)
set(LAUNCHER_DOWNLOAD_PAGE "https://www.java.com/download/" CACHE STRING
  "The download page that the message about a missing Java runtime names")
pellworth_check_brand(LAUNCHER_DOWNLOAD_PAGE address "${LAUNCHER_DOWNLOAD_PAGE}")

# pellworth_text_header(FILE MACRO TEXT): a header FILE that defines MACRO as
# the string literal of TEXT, written only when it changes.
function(pellworth_text_header file macro text)
  pellworth_c_text(literal "${text}")
  file(CONFIGURE OUTPUT ${file}
    CONTENT "// Made by the build from its settings.\n#define @macro@ \"@literal@\"\n"
    @ONLY)
endfunction()

set(PELLWORTH_GENERATED_INCLUDE ${CMAKE_BINARY_DIR}/generated)
pellworth_text_header(${PELLWORTH_GENERATED_INCLUDE}/pellworth_download_page.h
  PELLWORTH_JAVA_DOWNLOAD_PAGE "${LAUNCHER_DOWNLOAD_PAGE}")
