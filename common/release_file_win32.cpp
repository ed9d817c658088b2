/*
 * Reads a release file whole, in one call, and leaves the parsing to releaseVersionOf. A file that
 * cannot be opened, measured or read gives an empty version and still true, so callers must test
 * the text as well as the result.
 */
#include "common/release_file.h"

#include <windows.h>

#include "base/win32_handles.h"

bool readReleaseVersion(const char* folder, AnsiString* version) {
  version->clear();
  AnsiString path;
  if (!path.assign(folder) || !path.append(kReleaseFileName))
    return false;
  ScopedFile file(CreateFileA(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size;
  if (!file.valid() || !GetFileSizeEx(file.get(), &size) || size.QuadPart > kReleaseFileLimit ||
      size.QuadPart == 0)
    return true;
  // The cast loses nothing: the check above leaves 1 to 1048576 bytes.
  int length = static_cast<int>(size.QuadPart);
  AnsiString content;
  char* buffer = content.writableBuffer(length);
  if (!buffer)
    return false;
  DWORD read = 0;
  // The file may have shrunk since its size was taken: only what was read counts.
  if (!ReadFile(file.get(), buffer, static_cast<DWORD>(length), &read, nullptr))
    read = 0;
  return releaseVersionOf(buffer, static_cast<int>(read), version);
}
