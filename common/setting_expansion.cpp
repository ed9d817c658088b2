#include "common/setting_expansion.h"

#include "base/ascii.h"
#include "base/platform.h"

namespace {

// A byte scan is exact in every ANSI code page: no trail byte of a
// double-byte character is below 0x40, and '%' is 0x25.
const char* findPercent(const char* text) {
  while (*text && *text != '%')
    ++text;
  return *text ? text : nullptr;
}

bool isExeDir(const char* name, int length) {
  const char kName[] = "EXEDIR";
  if (length != sizeof(kName) - 1)
    return false;
  for (int i = 0; i < length; ++i) {
    if (toUpperAscii(name[i]) != kName[i])
      return false;
  }
  return true;
}

}  // namespace

bool expandSettingValue(const SettingTokens& tokens, AnsiString* value) {
  const char* text = value->c_str();
  if (!findPercent(text))
    return true;
  AnsiString result;
  AnsiString name;
  AnsiString variable;
  if (!result.reserve(value->length()))
    return false;
  const char* at = text;
  while (*at) {
    const char* open = findPercent(at);
    const char* close = open ? findPercent(open + 1) : nullptr;
    if (!close) {
      // No token from here on: the rest as written.
      if (!result.append(at, textLength(at)))
        return false;
      break;
    }
    if (!result.append(at, static_cast<int>(open - at)))
      return false;
    int nameLength = static_cast<int>(close - open - 1);
    bool replaced = false;
    if (nameLength > 0 && isExeDir(open + 1, nameLength)) {
      if (!result.append(tokens.launcherFolder, tokens.launcherFolderLength))
        return false;
      replaced = true;
    } else if (nameLength > 0 && tokens.readVariable) {
      if (!name.assign(open + 1, nameLength))
        return false;
      bool set = false;
      if (!tokens.readVariable(tokens.readerContext, name.c_str(), &variable, &set))
        return false;
      // Appended as text: a % inside it is not read again.
      if (set) {
        if (!result.append(variable.c_str(), variable.length()))
          return false;
        replaced = true;
      }
    }
    if (replaced) {
      at = close + 1;
    } else {
      // Kept as written; its closing % may open the next token.
      if (!result.append(open, static_cast<int>(close - open)))
        return false;
      at = close;
    }
  }
  *value = static_cast<AnsiString&&>(result);
  return true;
}
