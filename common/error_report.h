#ifndef PELLWORTH_COMMON_ERROR_REPORT_H_
#define PELLWORTH_COMMON_ERROR_REPORT_H_

#include <stddef.h>

#include "base/ansi_string.h"
#include "base/window_handle.h"
#include "common/launch_failure.h"

// The text that a failure's box shows, formatted as wvsprintfA does; empty
// for a silent failure, or when memory for the text is short.
AnsiString formatFailure(const LaunchFailure& failure);

// The download page that the "JRE not found" message names in a launcher
// image of any build (DOWNLOAD_PAGE), read from the image's bytes: what
// follows the message's text up to its zero byte. Empty when the image holds
// no such message, or an address that no build takes (a percent sign or a
// double quote in it, a character outside printable ASCII, more than 512).
AnsiString downloadPageOfImage(const unsigned char* image, size_t size);

// formatFailure as a launcher built with that download page shows it; the
// page is one that downloadPageOfImage gave, or "" for this build's own.
AnsiString formatFailureForPage(const LaunchFailure& failure, const char* downloadPage);

// Shows a failure's message in an error box (the error icon, OK, the
// system's default caption), modal to `owner` or ownerless, and returns when
// the user has closed it. A silent failure, or none, shows nothing.
void reportFailure(HWND owner, const LaunchFailure& failure);

#endif  // PELLWORTH_COMMON_ERROR_REPORT_H_
