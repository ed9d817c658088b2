#include "common/path_exists.h"

#include <windows.h>

#include "base/win32_handles.h"

bool pathExists(const char* path) {
  WIN32_FIND_DATAA data;
  ScopedFindHandle search(FindFirstFileA(path, &data));
  return search.valid();
}
