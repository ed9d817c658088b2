# The address that the message about a missing Java runtime sends the user
# to: DOWNLOAD_PAGE=... on the make command line, like the branding texts
# (checked as they are, see branding.cmake). It is a resource of the exe
# (res/pellworth.rc.in, common/download_page.h), which pellworth-brand
# changes in a released exe as well.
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
