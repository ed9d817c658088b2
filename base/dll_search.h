#ifndef PELLWORTH_BASE_DLL_SEARCH_H_
#define PELLWORTH_BASE_DLL_SEARCH_H_

#include <windows.h>

// Where the process takes DLLs that are loaded by name. By default Windows
// looks first in the exe's folder, then the current folder and PATH, all of
// which anyone who can write beside the exe (a Downloads folder) controls.

// Limits the search to System32 and the folders added with addDllFolder. The
// first thing an exe does, before any DLL is loaded by name. Where Windows
// lacks SetDefaultDllDirectories (Windows 7 without its update), at least
// takes the current folder out.
void limitDllSearch();

// Adds `folder` (a full path) to the search of this process, not of its
// children. Where the search could not be limited, SetDllDirectoryA of it,
// which takes the current folder out as well.
void addDllFolder(const char* folder);

// A system DLL by name, from System32 only (a manifest's side-by-side
// version still wins, as for LoadLibrary). Null with GetLastError's error.
HMODULE loadSystemLibrary(const char* name);

// A function of a loaded library, typed (through void*, which keeps the
// compiler quiet about the cast between unrelated function types); null for
// a null module or a missing name, with GetProcAddress's error.
template <typename Function>
Function libraryFunction(HMODULE module, const char* name) {
  return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

// A library by its full path, its dependencies from System32 and the folders
// added with addDllFolder, whatever the search of the process. Null with
// GetLastError's error.
HMODULE loadLibraryByPath(const char* path);

#endif  // PELLWORTH_BASE_DLL_SEARCH_H_
