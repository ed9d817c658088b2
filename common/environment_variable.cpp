#include "common/environment_variable.h"

#include <windows.h>

bool readEnvironmentVariable(const char* name, AnsiString* value, bool* set) {
  *set = false;
  AnsiString buffer;
  for (DWORD room = 256;;) {
    char* text = buffer.writableBuffer(static_cast<int>(room));
    if (!text)
      return false;
    // An empty variable also gives 0, without an error.
    SetLastError(ERROR_SUCCESS);
    DWORD count = GetEnvironmentVariableA(name, text, room + 1);
    if (count == 0 && GetLastError() != ERROR_SUCCESS)
      return true;
    // Too small, it tells the size that the value needs, terminator included.
    if (count <= room) {
      text[count] = '\0';
      buffer.adoptLength();
      *value = static_cast<AnsiString&&>(buffer);
      *set = true;
      return true;
    }
    room = count;
  }
}
