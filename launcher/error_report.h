#ifndef PELLWORTH_LAUNCHER_ERROR_REPORT_H_
#define PELLWORTH_LAUNCHER_ERROR_REPORT_H_

#include "base/window_handle.h"

// Error message boxes: the error icon, OK, the system's default caption, modal
// to `owner` (or ownerless). Both return when the user has closed the box.

// Shows `text` as it is; a percent sign in it is shown literally.
void reportError(HWND owner, const char* text);

// Formats with wvsprintfA; the catalogue's formats use %s and then %d.
void reportFormattedError(HWND owner, const char* format, const char* text);
void reportFormattedError(HWND owner, const char* format, const char* text, int code);

#endif  // PELLWORTH_LAUNCHER_ERROR_REPORT_H_
