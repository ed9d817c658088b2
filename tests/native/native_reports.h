#ifndef PELLWORTH_TESTS_NATIVE_NATIVE_REPORTS_H_
#define PELLWORTH_TESTS_NATIVE_NATIVE_REPORTS_H_

#include "base/window_handle.h"

// Where reportError and reportFormattedError send each formatted message.
void setReportSink(void (*reportSink)(HWND owner, const char* text));

#endif  // PELLWORTH_TESTS_NATIVE_NATIVE_REPORTS_H_
