/*
 * Formats error texts and passes them to one replaceable function, which is the message box until
 * setMessagePresenter sets another.
 */
#include "launcher/error_report.h"

#include <stdarg.h>

namespace {

// wvsprintfA takes no buffer size and never writes more than 1024 characters,
// terminator included: this much is always enough.
const int kFormatLimit = 1024;

void showBox(HWND owner, const char* text) {
  MessageBoxA(owner, text, nullptr, MB_ICONERROR);
}

// Never null, so the reports call it unchecked: setMessagePresenter puts showBox back when given
// null.
MessagePresenter presenter = showBox;

// The arguments must match the format's %s and %d in number and type, as wvsprintfA cannot check
// them. A null buffer leaves the message empty.
AnsiString formatted(const char* format, ...) {
  AnsiString message;
  char* buffer = message.writableBuffer(kFormatLimit);
  if (buffer) {
    va_list arguments;
    va_start(arguments, format);
    wvsprintfA(buffer, format, arguments);
    va_end(arguments);
    message.adoptLength();
  }
  return message;
}

}  // namespace

void reportError(HWND owner, const char* text) {
  presenter(owner, text);
}

AnsiString formatErrorMessage(const char* format, const char* text) {
  return formatted(format, text);
}

AnsiString formatErrorMessage(const char* format, const char* text, int code) {
  return formatted(format, text, code);
}

void reportFormattedError(HWND owner, const char* format, const char* text) {
  // The formatted text is a temporary that dies after this call; a presenter that keeps it must
  // copy it.
  presenter(owner, formatErrorMessage(format, text).c_str());
}

void reportFormattedError(HWND owner, const char* format, const char* text, int code) {
  presenter(owner, formatErrorMessage(format, text, code).c_str());
}

void setMessagePresenter(MessagePresenter newPresenter) {
  presenter = newPresenter ? newPresenter : showBox;
}
