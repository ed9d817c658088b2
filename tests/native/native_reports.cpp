// The native tree's report sink, for the VM hosting code alone: the two
// report functions record the formatted text instead of showing a box.
#include <stdarg.h>
#include <stdio.h>

#include "launcher/error_report.h"
#include "tests/native/native_reports.h"

namespace {

void (*sink)(HWND owner, const char* text) = nullptr;

void formatAndRecord(HWND owner, const char* format, ...) {
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(text, sizeof(text), format, arguments);
  va_end(arguments);
  if (sink)
    sink(owner, text);
}

}  // namespace

void setReportSink(void (*reportSink)(HWND owner, const char* text)) {
  sink = reportSink;
}

void reportError(HWND owner, const char* text) {
  if (sink)
    sink(owner, text);
}

void reportFormattedError(HWND owner, const char* format, const char* text) {
  formatAndRecord(owner, format, text);
}

void reportFormattedError(HWND owner, const char* format, const char* text, int code) {
  formatAndRecord(owner, format, text, code);
}
