#include "base/platform.h"

#include <windows.h>

int formatText(char* buffer, const char* format, va_list arguments) {
  return wvsprintfA(buffer, format, arguments);
}
