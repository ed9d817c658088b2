// The expansion of a settings value's tokens (%EXEDIR% and environment
// variables), with a small environment of its own; its first byte picks a
// variable that runs out of memory.
#include <ctype.h>
#include <string.h>

#include <string>

#include "common/setting_expansion.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

const char kFolder[] = "C:\\Apps\\Tool";

struct Variable {
  const char* name;
  const char* value;
};
// A value with a % of its own, one with a token, and an empty one among them.
const Variable kVariables[] = {
    {"PATH", "C:\\Windows;C:\\Java\\bin"}, {"JAVA_HOME", "C:\\Java"}, {"HOME", "%EXEDIR%"},
    {"P", "%"},                            {"EMPTY", ""},             {"LOW", "%PATH%x%"},
};

struct Environment {
  int shortOf;  // the index of the variable whose reading runs out of memory, or -1
  int reads;
};

bool readVariable(void* context, const char* name, AnsiString* value, bool* set) {
  Environment& environment = *static_cast<Environment*>(context);
  ++environment.reads;
  *set = false;
  for (int i = 0; i < static_cast<int>(sizeof(kVariables) / sizeof(kVariables[0])); ++i) {
    if (strcmp(name, kVariables[i].name) != 0)
      continue;
    if (i == environment.shortOf || !value->assign(kVariables[i].value))
      return false;
    *set = true;
    return true;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  Environment environment = {data[0] % 8 < 6 ? data[0] % 8 : -1, 0};
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  text = text.substr(0, text.find('\0'));
  SettingTokens tokens;
  tokens.launcherFolder = kFolder;
  tokens.launcherFolderLength = static_cast<int>(strlen(kFolder));
  tokens.readVariable = readVariable;
  tokens.readerContext = &environment;
  AnsiString value;
  FUZZ_CHECK(value.assign(text.c_str(), static_cast<int>(text.size())));
  bool expanded = expandSettingValue(tokens, &value);
  std::string result(value.c_str(), value.length());
  if (!expanded) {
    // Only a shortage ends it, and the value is left as it was.
    FUZZ_CHECK(environment.shortOf >= 0 && result == text);
    return 0;
  }
  if (text.find('%') == std::string::npos) {
    FUZZ_CHECK(result == text);
    FUZZ_CHECK(environment.reads == 0);
  }
  // Where no token can have named anything (no variable was looked up, no
  // %EXEDIR% in any case), the text stays as written.
  std::string lower = text;
  for (char& c : lower)
    c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  bool exeDir = lower.find("%exedir%") != std::string::npos;
  if (environment.reads == 0 && !exeDir)
    FUZZ_CHECK(result == text);
  // Without a reader, only %EXEDIR% is replaced.
  SettingTokens folderOnly = tokens;
  folderOnly.readVariable = nullptr;
  AnsiString plain;
  FUZZ_CHECK(plain.assign(text.c_str(), static_cast<int>(text.size())));
  FUZZ_CHECK(expandSettingValue(folderOnly, &plain));
  if (!exeDir)
    FUZZ_CHECK(std::string(plain.c_str(), plain.length()) == text);
  return 0;
}
