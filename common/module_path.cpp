#include "common/module_path.h"

#include <windows.h>

namespace {

// Room for a wide path longer than any supported one, so that a longer path
// shows as too long, never as cut; the same for its ANSI form, whose
// characters can take two bytes.
const DWORD kWideRoom = MAX_PATH * 2;
const int kAnsiRoom = MAX_PATH * 4;

// `text` in the ANSI code page, when every character has a code there (no
// best-fit look-alikes, no default character). False with the error:
// ERROR_NO_UNICODE_TRANSLATION, or ERROR_INSUFFICIENT_BUFFER when it does not
// fit `buffer`.
bool toAnsiExactly(const wchar_t* text, int length, char* buffer, int size, int* written,
                   DWORD* error) {
  // Code page 65001 takes neither the flag nor the default-character check,
  // and holds every character anyway.
  bool utf8 = GetACP() == CP_UTF8;
  BOOL usedDefault = FALSE;
  int count = WideCharToMultiByte(CP_ACP, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, text, length, buffer,
                                  size, nullptr, utf8 ? nullptr : &usedDefault);
  if (count == 0) {
    *error = GetLastError();
    return false;
  }
  if (usedDefault) {
    *error = ERROR_NO_UNICODE_TRANSLATION;
    return false;
  }
  *written = count;
  return true;
}

// The exe's folder in its short (8.3) form, whose names the ANSI code page
// holds where the long ones are not, followed by the exe's own long file
// name: the settings file is named after that one. Exact, or false with the
// error.
bool toAnsiThroughShortFolder(ShortPathReader readShortPath, const wchar_t* path, int length,
                              char* buffer, int size, int* written, DWORD* error) {
  int nameStart = length;
  while (nameStart > 0 && path[nameStart - 1] != L'\\')
    --nameStart;
  if (nameStart == 0) {
    *error = ERROR_NO_UNICODE_TRANSLATION;
    return false;
  }
  wchar_t folder[kWideRoom];
  for (int i = 0; i < nameStart; ++i)
    folder[i] = path[i];
  folder[nameStart] = L'\0';
  wchar_t shortPath[kWideRoom];
  DWORD folderLength = readShortPath(folder, shortPath, kWideRoom);
  if (folderLength == 0) {
    *error = GetLastError();
    return false;
  }
  int nameLength = length - nameStart;
  if (folderLength + nameLength + 1 >= kWideRoom) {
    *error = ERROR_INSUFFICIENT_BUFFER;
    return false;
  }
  if (shortPath[folderLength - 1] != L'\\')
    shortPath[folderLength++] = L'\\';
  for (int i = 0; i < nameLength; ++i)
    shortPath[folderLength + i] = path[nameStart + i];
  return toAnsiExactly(shortPath, static_cast<int>(folderLength) + nameLength, buffer, size,
                       written, error);
}

// The module path in ANSI: as it is when the code page holds it, else through
// the short folder.
bool toAnsiPath(ShortPathReader readShortPath, const wchar_t* path, int length, char* buffer,
                int* written, DWORD* error) {
  if (toAnsiExactly(path, length, buffer, kAnsiRoom, written, error))
    return true;
  return *error == ERROR_NO_UNICODE_TRANSLATION &&
         toAnsiThroughShortFolder(readShortPath, path, length, buffer, kAnsiRoom, written, error);
}

// The module path's ANSI form by the rule above, of at most MAX_PATH - 1
// bytes; `path` unchanged on failure, `error` 0 when memory was short.
bool ansiModulePathThrough(ShortPathReader readShortPath, const wchar_t* wide, int length,
                           AnsiString* path, DWORD* error) {
  char ansi[kAnsiRoom];
  int ansiLength = 0;
  if (!toAnsiPath(readShortPath, wide, length, ansi, &ansiLength, error))
    return false;
  // Paths of up to MAX_PATH - 1 bytes are supported, in either form.
  if (ansiLength >= MAX_PATH) {
    *error = ERROR_INSUFFICIENT_BUFFER;
    return false;
  }
  // Without memory for the text there is no error to tell: 0.
  *error = 0;
  return path->assign(ansi, ansiLength);
}

LaunchFailure modulePathFailure(unsigned long error) {
  // Without memory for the text there is no error to tell.
  if (error == 0)
    return LaunchFailure::silent();
  return LaunchFailure::message(Message::kModulePath, static_cast<int>(error));
}

}  // namespace

LaunchFailure getModulePath(AnsiString* path) {
  return getModulePathThroughForTesting(GetModuleFileNameW, GetShortPathNameW, path);
}

LaunchFailure getModulePathThroughForTesting(ModuleNameReader readModuleName,
                                             ShortPathReader readShortPath, AnsiString* path) {
  // The wide name, since the ANSI one turns every character that the code
  // page lacks into '?' and so names files that do not exist.
  wchar_t wide[kWideRoom];
  DWORD length = readModuleName(nullptr, wide, kWideRoom);
  DWORD error = 0;
  if (length == 0)
    error = GetLastError();
  else if (length >= kWideRoom)
    error = ERROR_INSUFFICIENT_BUFFER;
  else if (ansiModulePathThrough(readShortPath, wide, static_cast<int>(length), path, &error))
    return LaunchFailure::success();
  return modulePathFailure(error);
}

LaunchFailure ansiModulePathOf(const wchar_t* modulePath, int length, AnsiString* path) {
  DWORD error = ERROR_INSUFFICIENT_BUFFER;
  if (length >= 0 && static_cast<DWORD>(length) < kWideRoom &&
      ansiModulePathThrough(GetShortPathNameW, modulePath, length, path, &error))
    return LaunchFailure::success();
  return modulePathFailure(error);
}

bool settingsFilePathForModule(const char* modulePath, AnsiString* path) {
  // Only the file name's own full stop counts, never one in a folder name.
  const char* lastStop = nullptr;
  for (const char* p = modulePath; *p; p = CharNextA(p)) {
    if (*p == '\\') {
      lastStop = nullptr;
    } else if (*p == '.') {
      lastStop = p;
    }
  }
  AnsiString result;
  bool ok = lastStop ? result.assign(modulePath, static_cast<int>(lastStop - modulePath) + 1)
                     : (result.assign(modulePath) && result.append("."));
  if (!ok || !result.append("ini"))
    return false;
  *path = static_cast<AnsiString&&>(result);
  return true;
}

bool launcherFolderOfModule(const char* modulePath, AnsiString* folder) {
  const char* lastBackslash = nullptr;
  for (const char* p = modulePath; *p; p = CharNextA(p)) {
    if (*p == '\\')
      lastBackslash = p;
  }
  if (!lastBackslash)
    return true;
  return folder->assign(modulePath, static_cast<int>(lastBackslash - modulePath) + 1);
}
