#ifndef PELLWORTH_COMMON_ERROR_REPORT_H_
#define PELLWORTH_COMMON_ERROR_REPORT_H_

#include <stddef.h>

#include "base/ansi_string.h"
#include "base/window_handle.h"
#include "common/launch_failure.h"

// The text that a failure's box shows, formatted as wvsprintfA does; empty
// for a silent failure, or when memory for the text is short.
AnsiString formatFailure(const LaunchFailure& failure);

// The box of a silent failure that Java described (LaunchFailure::javaText):
// the description, UTF-8, cut after kJavaDescriptionLines lines, the last of
// which then says how many were left out; empty for any other failure.
const int kJavaDescriptionLines = 30;
AnsiString formatJavaDescription(const LaunchFailure& failure);

// formatFailure as a launcher with that download page shows it: a page that
// isDownloadPage takes (common/download_page.h), or "" for the default one.
AnsiString formatFailureForPage(const LaunchFailure& failure, const char* downloadPage);

// The console twin's form of a failure's text: the box's text followed by a
// line feed unless it ends in one, so that what comes next starts a line of
// its own; empty when the box's text is.
AnsiString formatFailureLine(const LaunchFailure& failure);
// The same ending for a text made otherwise (formatFailureForPage).
void endFailureLine(AnsiString* text);

// How a launch tells the failure that ended it, chosen by the entry point:
// reportFailure or writeFailure. `owner` is the window that a box belongs to.
typedef void (*FailureReporter)(HWND owner, const LaunchFailure& failure);

// Shows a failure's message in an error box (the error icon, OK, the
// system's default caption), modal to `owner` or ownerless, and returns when
// the user has closed it. A silent failure, or none, shows nothing, but for
// one that Java described when the process has no error output (started
// from Explorer or a shortcut): that description, in a box of the same kind.
void reportFailure(HWND owner, const LaunchFailure& failure);

// The console twin's report: formatFailureLine's text on standard error,
// byte for byte into a file or a pipe (WriteFile), as its characters onto a
// console (WriteConsoleW, since a console shows its own code page). `owner`
// is not used. A silent failure, or none, writes nothing; nor does a text
// that memory was short for.
void writeFailure(HWND owner, const LaunchFailure& failure);

#endif  // PELLWORTH_COMMON_ERROR_REPORT_H_
