#include "base/environment.h"

#include <windows.h>

bool readEnvironmentVariable(const char* name, AnsiString* value) {
  value->clear();
  // The size asked for includes the terminator; a variable that grew between
  // the two calls is asked for again.
  DWORD size = GetEnvironmentVariableA(name, nullptr, 0);
  while (size > 1) {
    AnsiString text;
    char* buffer = text.writableBuffer(static_cast<int>(size - 1));
    if (!buffer)
      return false;
    DWORD length = GetEnvironmentVariableA(name, buffer, size);
    if (length < size) {
      buffer[length] = '\0';
      text.adoptLength();
      *value = static_cast<AnsiString&&>(text);
      return true;
    }
    size = length;
  }
  return true;
}
