#include "common/release_file.h"

#include <windows.h>

#include "base/win32_handles.h"

const char kReleaseFileName[] = "release";

namespace {

const char kVersionKey[] = "JAVA_VERSION=";
const int kVersionKeyLength = sizeof(kVersionKey) - 1;

bool startsWith(const char* text, int length, const char* prefix, int prefixLength) {
  if (length < prefixLength)
    return false;
  for (int i = 0; i < prefixLength; ++i) {
    if (text[i] != prefix[i])
      return false;
  }
  return true;
}

// The value on the line [line, line + length), as readReleaseVersion gives it.
bool takeValue(const char* line, int length, AnsiString* version) {
  const char* value = line + kVersionKeyLength;
  int size = length - kVersionKeyLength;
  while (size > 0 && (value[size - 1] == '\r' || value[size - 1] == ' '))
    --size;
  if (size >= 2 && value[0] == '"' && value[size - 1] == '"') {
    ++value;
    size -= 2;
  }
  return version->assign(value, size);
}

}  // namespace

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
  int length = static_cast<int>(size.QuadPart);
  AnsiString content;
  char* buffer = content.writableBuffer(length);
  if (!buffer)
    return false;
  DWORD read = 0;
  if (!ReadFile(file.get(), buffer, static_cast<DWORD>(length), &read, nullptr))
    read = 0;
  // The file may have shrunk since its size was taken.
  buffer[read] = '\0';
  const char* end = buffer + read;
  for (const char* line = buffer; line < end;) {
    const char* next = line;
    while (next < end && *next != '\n')
      ++next;
    int lineLength = static_cast<int>(next - line);
    if (startsWith(line, lineLength, kVersionKey, kVersionKeyLength))
      return takeValue(line, lineLength, version);
    line = next + 1;
  }
  return true;
}
