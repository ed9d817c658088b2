#ifndef PELLWORTH_LAUNCHER_ERROR_REPORT_H_
#define PELLWORTH_LAUNCHER_ERROR_REPORT_H_

#include "base/ansi_string.h"
#include "base/window_handle.h"

// Error message boxes: the error icon, OK, the system's default caption, modal
// to `owner` (or ownerless). Both return when the user has closed the box.

// Shows `text` as it is; a percent sign in it is shown literally.
void reportError(HWND owner, const char* text);

// Formats with wvsprintfA; the catalogue's formats use %s and then %d.
void reportFormattedError(HWND owner, const char* format, const char* text);
void reportFormattedError(HWND owner, const char* format, const char* text, int code);

// The text that reportFormattedError shows; empty when memory is short.
AnsiString formatErrorMessage(const char* format, const char* text);
AnsiString formatErrorMessage(const char* format, const char* text, int code);

// Where the reports go. The launcher leaves the default, the message box; a
// program that only tells what the launcher would show takes the texts
// instead. Null restores the box.
typedef void (*MessagePresenter)(HWND owner, const char* text);
void setMessagePresenter(MessagePresenter presenter);

#endif  // PELLWORTH_LAUNCHER_ERROR_REPORT_H_
