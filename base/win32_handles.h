#ifndef PELLWORTH_BASE_WIN32_HANDLES_H_
#define PELLWORTH_BASE_WIN32_HANDLES_H_

#include <windows.h>

#include "base/scoped_handle.h"

// One alias per way that Win32 gives a handle back.

struct FindHandleTraits {
  typedef HANDLE Handle;
  static Handle invalid() { return INVALID_HANDLE_VALUE; }
  static bool close(Handle handle) { return FindClose(handle) != FALSE; }
};
// A directory search from FindFirstFileA.
typedef ScopedHandle<FindHandleTraits> ScopedFindHandle;

struct FileHandleTraits {
  typedef HANDLE Handle;
  static Handle invalid() { return INVALID_HANDLE_VALUE; }
  static bool close(Handle handle) { return CloseHandle(handle) != FALSE; }
};
// A file from CreateFileA (whose failure value is not null).
typedef ScopedHandle<FileHandleTraits> ScopedFile;

struct KernelHandleTraits {
  typedef HANDLE Handle;
  static Handle invalid() { return nullptr; }
  static bool close(Handle handle) { return CloseHandle(handle) != FALSE; }
};
// A thread, event or other kernel object whose failure value is null.
typedef ScopedHandle<KernelHandleTraits> ScopedKernelHandle;

struct RegistryKeyTraits {
  typedef HKEY Handle;
  static Handle invalid() { return nullptr; }
  static bool close(Handle key) { return RegCloseKey(key) == ERROR_SUCCESS; }
};
// An open registry key.
typedef ScopedHandle<RegistryKeyTraits> RegistryKey;

struct LibraryTraits {
  typedef HMODULE Handle;
  static Handle invalid() { return nullptr; }
  static bool close(Handle library) { return FreeLibrary(library) != FALSE; }
};
// A reference to a DLL from LoadLibrary or LoadLibraryEx.
typedef ScopedHandle<LibraryTraits> ScopedLibrary;

template <typename T>
struct GdiObjectTraits {
  typedef T Handle;
  static Handle invalid() { return nullptr; }
  static bool close(Handle object) { return DeleteObject(object) != FALSE; }
};
// A GDI object given back by DeleteObject (bitmap, brush, font...).
template <typename T>
using ScopedGdiObject = ScopedHandle<GdiObjectTraits<T>>;
typedef ScopedGdiObject<HBITMAP> ScopedBitmap;

struct MemoryDcTraits {
  typedef HDC Handle;
  static Handle invalid() { return nullptr; }
  static bool close(Handle dc) { return DeleteDC(dc) != FALSE; }
};
// A memory device context from CreateCompatibleDC.
typedef ScopedHandle<MemoryDcTraits> ScopedCreateDc;

#endif  // PELLWORTH_BASE_WIN32_HANDLES_H_
