#include "base/dll_search.h"

namespace {

typedef BOOL(WINAPI* SetDefaultDllDirectoriesFunction)(DWORD flags);
typedef void*(WINAPI* AddDllDirectoryFunction)(const wchar_t* folder);

// kernel32 is loaded in every process; these two came with Windows 8 and
// the update KB2533623 of Windows 7.
template <typename Function>
Function kernel32Entry(const char* name) {
  return libraryFunction<Function>(GetModuleHandleA("kernel32.dll"), name);
}

HMODULE loadLimited(const char* name, DWORD search) {
  HMODULE library = LoadLibraryExA(name, nullptr, search);
  // Without the update, the flags are refused: the search is then the one
  // that limitDllSearch could give.
  if (!library && GetLastError() == ERROR_INVALID_PARAMETER)
    library = LoadLibraryA(name);
  return library;
}

}  // namespace

void limitDllSearch() {
  SetDefaultDllDirectoriesFunction setDefault =
      kernel32Entry<SetDefaultDllDirectoriesFunction>("SetDefaultDllDirectories");
  if (!setDefault ||
      !setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_USER_DIRS))
    SetDllDirectoryA("");
}

void addDllFolder(const char* folder) {
  AddDllDirectoryFunction add = kernel32Entry<AddDllDirectoryFunction>("AddDllDirectory");
  wchar_t wide[MAX_PATH];
  if (add && MultiByteToWideChar(CP_ACP, 0, folder, -1, wide, MAX_PATH) && add(wide))
    return;
  SetDllDirectoryA(folder);
}

HMODULE loadSystemLibrary(const char* name) {
  return loadLimited(name, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE loadLibraryByPath(const char* path) {
  return loadLimited(path, LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_USER_DIRS);
}
