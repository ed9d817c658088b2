#include "base/platform.h"

#include <windows.h>

int textLength(const char* text) {
  return lstrlenA(text);
}

int compareText(const char* a, const char* b) {
  return lstrcmpA(a, b);
}

unsigned long lastError() {
  return GetLastError();
}

void setLastError(unsigned long error) {
  SetLastError(error);
}
