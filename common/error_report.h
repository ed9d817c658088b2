#ifndef PELLWORTH_COMMON_ERROR_REPORT_H_
#define PELLWORTH_COMMON_ERROR_REPORT_H_

#include "base/ansi_string.h"
#include "base/window_handle.h"
#include "common/launch_failure.h"

// The text that a failure's box shows, formatted as wvsprintfA does; empty
// for a silent failure, or when memory for the text is short.
AnsiString formatFailure(const LaunchFailure& failure);

// Shows a failure's message in an error box (the error icon, OK, the
// system's default caption), modal to `owner` or ownerless, and returns when
// the user has closed it. A silent failure, or none, shows nothing.
void reportFailure(HWND owner, const LaunchFailure& failure);

#endif  // PELLWORTH_COMMON_ERROR_REPORT_H_
