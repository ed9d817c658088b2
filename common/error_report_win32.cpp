#include "common/error_report.h"

#include <windows.h>

void reportFailure(HWND owner, const LaunchFailure& failure) {
  if (!failure.isMessage())
    return;
  // A fixed text goes to the box as it is: nothing to format, no memory to find.
  const MessageFormat& format = messageFormatOf(failure.which());
  AnsiString text;
  if (format.format)
    text = formatFailure(failure);
  MessageBoxA(owner, format.format ? text.c_str() : format.fixedText, nullptr, MB_ICONERROR);
}
