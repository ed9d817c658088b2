#ifndef PELLWORTH_COMMON_SETTING_EXPANSION_H_
#define PELLWORTH_COMMON_SETTING_EXPANSION_H_

#include "base/ansi_string.h"

// Reads the environment variable `name` into `value`, and in `set` whether
// it is set (also when empty); `context` is the reader's own. False only when
// memory ran short.
typedef bool (*EnvironmentReader)(void* context, const char* name, AnsiString* value, bool* set);

// What the tokens of a settings value stand for: %EXEDIR% for the launcher's
// folder without its final backslash (`launcherFolderLength` bytes of
// `launcherFolder`), %NAME% for the environment variable NAME as `readVariable`
// reads it (none read without a reader).
struct SettingTokens {
  const char* launcherFolder = "";
  int launcherFolderLength = 0;
  EnvironmentReader readVariable = nullptr;
  void* readerContext = nullptr;
};

// Replaces in `value` each %EXEDIR% (letter case aside; it wins over a
// variable of that name) and each %NAME% of a set environment variable with
// its text. Anything else stays as written: a %...% that names neither, a
// lone %, %% (a % that closes an unknown name may open the next token). An
// inserted text is never expanded again. A value without % is not touched.
// False when memory ran short: `value` is then unchanged, not to be used.
bool expandSettingValue(const SettingTokens& tokens, AnsiString* value);

#endif  // PELLWORTH_COMMON_SETTING_EXPANSION_H_
