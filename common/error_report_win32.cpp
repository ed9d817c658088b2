#include "common/error_report.h"

#include <windows.h>

#include "base/heap_block.h"
#include "base/platform.h"

namespace {

// Where Java has written its description already: a handle that the process
// was given for its error output (a file, a pipe, a console).
bool hasErrorOutput() {
  HANDLE stream = GetStdHandle(STD_ERROR_HANDLE);
  return stream != nullptr && stream != INVALID_HANDLE_VALUE;
}

// Java's description (UTF-8) in a box, as its characters.
void showJavaDescription(HWND owner, const LaunchFailure& failure) {
  AnsiString text = formatJavaDescription(failure);
  if (text.empty())
    return;
  int count = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), text.length() + 1, nullptr, 0);
  if (count <= 0)
    return;
  ScopedHeapBlock<wchar_t> characters = allocateBlock<wchar_t>(static_cast<size_t>(count));
  if (!characters.valid() ||
      !MultiByteToWideChar(CP_UTF8, 0, text.c_str(), text.length() + 1, characters.get(), count))
    return;
  MessageBoxW(owner, characters.get(), nullptr, MB_ICONERROR);
}

}  // namespace

void reportFailure(HWND owner, const LaunchFailure& failure) {
  if (failure.isSilent() && !failure.javaText().empty() && !hasErrorOutput())
    showJavaDescription(owner, failure);
  if (!failure.isMessage())
    return;
  // A fixed text goes to the box as it is: nothing to format, no memory to find.
  const MessageFormat& format = messageFormatOf(failure.shownMessage());
  AnsiString text;
  if (format.format)
    text = formatFailure(failure);
  MessageBoxA(owner, format.format ? text.c_str() : format.fixedText, nullptr, MB_ICONERROR);
}

namespace {

// All of `text` through WriteFile, which may take less than it was given.
void writeBytes(HANDLE stream, const char* text, int length) {
  while (length > 0) {
    DWORD written = 0;
    if (!WriteFile(stream, text, static_cast<DWORD>(length), &written, nullptr) || written == 0)
      return;
    text += written;
    length -= static_cast<int>(written);
  }
}

}  // namespace

void writeFailure(HWND, const LaunchFailure& failure) {
  if (!failure.isMessage())
    return;
  // As the box: a fixed text needs no memory.
  const MessageFormat& format = messageFormatOf(failure.shownMessage());
  AnsiString formatted;
  if (format.format)
    formatted = formatFailure(failure);
  const char* text = format.format ? formatted.c_str() : format.fixedText;

  // Every text is shorter than kFormatLimit: with its line feed it goes out
  // in one write, which no other output of the process can split.
  char line[kFormatLimit + 1];
  int length = 0;
  for (; text[length] && length < kFormatLimit; ++length)
    line[length] = text[length];
  if (length == 0)
    return;
  if (line[length - 1] != '\n')
    line[length++] = '\n';

  HANDLE stream = GetStdHandle(STD_ERROR_HANDLE);
  if (stream == nullptr || stream == INVALID_HANDLE_VALUE)
    return;
  DWORD mode;
  if (GetConsoleMode(stream, &mode)) {
    wchar_t characters[kFormatLimit + 1];
    int count = MultiByteToWideChar(CP_ACP, 0, line, length, characters, kFormatLimit + 1);
    DWORD written = 0;
    if (count > 0)
      WriteConsoleW(stream, characters, static_cast<DWORD>(count), &written, nullptr);
    return;
  }
  writeBytes(stream, line, length);
}
