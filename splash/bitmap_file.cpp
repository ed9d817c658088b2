/*
 * Loads a bitmap from disk only after its headers have been checked against the file's real size.
 * The path is made full first, and the check and the load both use that same path.
 */
#include "splash/bitmap_file.h"

#include <windows.h>

#include "base/app_module.h"
#include "base/win32_handles.h"

namespace {

// LoadImageA runs a relative file name through a search that begins in the
// executable's folder; a full path is opened as it is.
bool fullPathOf(const char* path, AnsiString* fullPath) {
  char* buffer = fullPath->writableBuffer(MAX_PATH);
  DWORD length = buffer ? GetFullPathNameA(path, MAX_PATH + 1, buffer, nullptr) : 0;
  // A result above MAX_PATH is the size needed, zero byte included: a 300-character path gives
  // 301, and the second call gets a buffer for that.
  if (length > MAX_PATH) {
    buffer = fullPath->writableBuffer(static_cast<int>(length));
    length = buffer ? GetFullPathNameA(path, length + 1, buffer, nullptr) : 0;
  }
  if (length == 0)
    return false;
  fullPath->adoptLength();
  return true;
}

}  // namespace

bool isWholeBitmapFile(const char* path) {
  ScopedFile file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid())
    return false;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size))
    return false;
  unsigned char start[kBitmapHeaderBytes];
  DWORD read = 0;
  if (!ReadFile(file.get(), start, sizeof(start), &read, nullptr))
    return false;
  // A file shorter than the buffer still reads successfully, so the count actually read is passed
  // on.
  return bitmapFitsFile(start, static_cast<int>(read), static_cast<unsigned long long>(size.QuadPart));
}

HBITMAP loadBitmapFile(const char* path, AnsiString* fullPath) {
  if (!fullPathOf(path, fullPath) || !isWholeBitmapFile(fullPath->c_str()))
    return nullptr;
  return static_cast<HBITMAP>(LoadImageA(appModule.instance(), fullPath->c_str(), IMAGE_BITMAP, 0,
                                         0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}
