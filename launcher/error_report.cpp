#include "launcher/error_report.h"

#include <stdarg.h>

#include "launcher/ansi_string.h"
#include "launcher/platform.h"

namespace {

// wvsprintfA never writes more than 1024 characters, terminator included, and
// takes no buffer size: the buffer is never smaller than that.
const int kFormatLimit = 1024;

void showBox(HWND owner, const char* text) {
  MessageBoxA(owner, text, nullptr, MB_ICONERROR);
}

// `textArgument` is the %s argument, passed again among the variable ones.
void showFormatted(HWND owner, const char* textArgument, const char* format, ...) {
  // Room for the format, the text and a 32-bit number with its sign.
  int needed = textLength(format) + textLength(textArgument) + 12;
  if (needed < kFormatLimit)
    needed = kFormatLimit;
  AnsiString message;
  char* buffer = message.writableBuffer(needed);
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
  showFormatted(owner, text, format, text);
}

void reportFormattedError(HWND owner, const char* format, const char* text, int code) {
  showFormatted(owner, text, format, text, code);
}
