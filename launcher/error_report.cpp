#include "launcher/error_report.h"

#include <stdarg.h>

#include "base/ansi_string.h"

namespace {

// wvsprintfA takes no buffer size and never writes more than 1024 characters,
// terminator included: this much is always enough.
const int kFormatLimit = 1024;

void showBox(HWND owner, const char* text) {
  MessageBoxA(owner, text, nullptr, MB_ICONERROR);
}

void showFormatted(HWND owner, const char* format, ...) {
  AnsiString message;
  char* buffer = message.writableBuffer(kFormatLimit);
  if (buffer) {
    va_list arguments;
    va_start(arguments, format);
    wvsprintfA(buffer, format, arguments);
    va_end(arguments);
    message.adoptLength();
  }
  showBox(owner, message.c_str());
}

}  // namespace

void reportError(HWND owner, const char* text) {
  showBox(owner, text);
}

void reportFormattedError(HWND owner, const char* format, const char* text) {
  showFormatted(owner, format, text);
}

void reportFormattedError(HWND owner, const char* format, const char* text, int code) {
  showFormatted(owner, format, text, code);
}
