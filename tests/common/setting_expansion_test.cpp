#include "common/setting_expansion.h"

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "common/environment_variable.h"
#include "gtest/gtest.h"

namespace {

const char kFolder[] = "C:\\Apps\\Tool\\";

// The variables of one case, and every name that was looked up.
struct Environment {
  std::map<std::string, std::string> variables;
  std::vector<std::string> lookups;
};

bool readFrom(void* context, const char* name, AnsiString* value, bool* set) {
  Environment* environment = static_cast<Environment*>(context);
  environment->lookups.push_back(name);
  auto found = environment->variables.find(name);
  *set = found != environment->variables.end();
  return !*set || value->assign(found->second.c_str(), static_cast<int>(found->second.size()));
}

SettingTokens tokensFor(Environment* environment) {
  SettingTokens tokens;
  tokens.launcherFolder = kFolder;
  tokens.launcherFolderLength = static_cast<int>(sizeof(kFolder)) - 2;  // no final backslash
  tokens.readVariable = readFrom;
  tokens.readerContext = environment;
  return tokens;
}

TEST(ExpandSettingValue, ReplacesTheTokensAndLeavesEverythingElseAsWritten) {
  const std::string longValue(1000, 'x');
  const std::map<std::string, std::string> variables = {
      {"LOCALAPPDATA", "C:\\Users\\Ann Lee\\AppData\\Local"},
      {"EMPTY", ""},
      {"PERCENT", "%EXEDIR%"},
      {"HALF", "50%"},
      {"LONG", longValue},
      {"EXEDIR", "C:\\Elsewhere"},
  };
  const struct {
    const char* value;
    std::string expanded;
  } cases[] = {
      // Where a token stands, and how many.
      {"%EXEDIR%\\lib\\app.jar", "C:\\Apps\\Tool\\lib\\app.jar"},
      {"-Dlog=%LOCALAPPDATA%\\Tool", "-Dlog=C:\\Users\\Ann Lee\\AppData\\Local\\Tool"},
      {"lib;%EXEDIR%", "lib;C:\\Apps\\Tool"},
      {"%EXEDIR%\\a.jar;%EXEDIR%\\b.jar", "C:\\Apps\\Tool\\a.jar;C:\\Apps\\Tool\\b.jar"},
      {"%EXEDIR%%LOCALAPPDATA%", "C:\\Apps\\ToolC:\\Users\\Ann Lee\\AppData\\Local"},
      // The folder's token in any letter case, before a variable of its name.
      {"%exedir%\\x", "C:\\Apps\\Tool\\x"},
      {"%ExeDir%", "C:\\Apps\\Tool"},
      // Names of nothing, lone and doubled percent signs stay.
      {"%NOSUCH%\\x", "%NOSUCH%\\x"},
      {"%EXE DIR%", "%EXE DIR%"},
      {"100%", "100%"},
      {"%", "%"},
      {"%%", "%%"},
      {"-Dformat=%%d%%", "-Dformat=%%d%%"},
      {"a%%b", "a%%b"},
      {"%EXEDIR", "%EXEDIR"},
      {"EXEDIR%", "EXEDIR%"},
      // A % that closes an unknown name opens the next token.
      {"50% -Dhome=%EXEDIR%", "50% -Dhome=C:\\Apps\\Tool"},
      {"%NOSUCH%EXEDIR%", "%NOSUCHC:\\Apps\\Tool"},
      {"%%EXEDIR%", "%C:\\Apps\\Tool"},
      // An empty variable is set: it gives nothing.
      {"[%EMPTY%]", "[]"},
      // An inserted text is not read again.
      {"%PERCENT%", "%EXEDIR%"},
      {"%HALF%EXEDIR%", "50%EXEDIR%"},
      // Longer than the value read, and than any first buffer.
      {"%LONG%%LONG%", longValue + longValue},
      // Double-byte text around a token (0x95 0x5C is one character in code
      // page 932; no trail byte is a %).
      {"\x95\x5C%EXEDIR%\x95\x5C", "\x95\x5C" "C:\\Apps\\Tool\x95\x5C"},
  };
  for (const auto& c : cases) {
    Environment environment;
    environment.variables = variables;
    AnsiString value(c.value);
    ASSERT_TRUE(expandSettingValue(tokensFor(&environment), &value)) << c.value;
    EXPECT_EQ(std::string(value.c_str(), static_cast<size_t>(value.length())), c.expanded)
        << c.value;
  }
}

TEST(ExpandSettingValue, AValueWithoutAPercentSignIsNotTouched) {
  Environment environment;
  for (const char* text : {"", "lib\\app.jar;C:\\My App\\x.jar", "-Xmx256m \"-Dt=My Tool\""}) {
    AnsiString value(text);
    const char* before = value.c_str();
    ASSERT_TRUE(expandSettingValue(tokensFor(&environment), &value));
    // The same bytes in the same memory: nothing was made anew.
    EXPECT_EQ(value.c_str(), before) << text;
    EXPECT_STREQ(value.c_str(), text);
  }
  EXPECT_EQ(environment.lookups, std::vector<std::string>());
}

TEST(ExpandSettingValue, LooksUpOnlyNamesOtherThanTheFolder) {
  Environment environment;
  environment.variables = {{"A", "1"}};
  AnsiString value("%EXEDIR%%A%%B%%%");
  ASSERT_TRUE(expandSettingValue(tokensFor(&environment), &value));
  EXPECT_STREQ(value.c_str(), "C:\\Apps\\Tool1%B%%%");
  EXPECT_EQ(environment.lookups, (std::vector<std::string>{"A", "B"}));

  // Without a reader no variable is set; the folder's token still is.
  SettingTokens folderOnly = tokensFor(&environment);
  folderOnly.readVariable = nullptr;
  AnsiString other("%EXEDIR%\\%A%");
  ASSERT_TRUE(expandSettingValue(folderOnly, &other));
  EXPECT_STREQ(other.c_str(), "C:\\Apps\\Tool\\%A%");
}

bool noMemory(void*, const char*, AnsiString*, bool*) {
  return false;
}

TEST(ExpandSettingValue, AReaderWithoutMemoryFailsTheExpansion) {
  SettingTokens tokens;
  tokens.readVariable = noMemory;
  AnsiString value("-Dx=%A%");
  EXPECT_FALSE(expandSettingValue(tokens, &value));
  EXPECT_STREQ(value.c_str(), "-Dx=%A%");
}

// This process's own environment, as the launcher and the check read it.
TEST(ReadEnvironmentVariable, ReadsSetEmptyAndLongVariablesAndTellsAMissingOne) {
  const std::string longValue = std::string(300, 'v') + " " + std::string(5000, 'w');
  ASSERT_TRUE(SetEnvironmentVariableA("PELLWORTH_TEST_SHORT", "C:\\Data Folder"));
  ASSERT_TRUE(SetEnvironmentVariableA("PELLWORTH_TEST_EMPTY", ""));
  ASSERT_TRUE(SetEnvironmentVariableA("PELLWORTH_TEST_LONG", longValue.c_str()));
  ASSERT_TRUE(SetEnvironmentVariableA("PELLWORTH_TEST_EDGE", std::string(256, 'e').c_str()));
  SetEnvironmentVariableA("PELLWORTH_TEST_MISSING", nullptr);
  const struct {
    const char* name;
    bool set;
    std::string value;
  } cases[] = {
      {"PELLWORTH_TEST_SHORT", true, "C:\\Data Folder"},
      {"pellworth_test_short", true, "C:\\Data Folder"},
      {"PELLWORTH_TEST_EMPTY", true, ""},
      {"PELLWORTH_TEST_LONG", true, longValue},
      {"PELLWORTH_TEST_EDGE", true, std::string(256, 'e')},
      {"PELLWORTH_TEST_MISSING", false, "unchanged"},
  };
  for (const auto& c : cases) {
    AnsiString value("unchanged");
    bool set = !c.set;
    EXPECT_TRUE(readEnvironmentVariable(c.name, &value, &set)) << c.name;
    EXPECT_EQ(set, c.set) << c.name;
    EXPECT_EQ(std::string(value.c_str()), c.value) << c.name;
  }
  SetEnvironmentVariableA("PELLWORTH_TEST_SHORT", nullptr);
  SetEnvironmentVariableA("PELLWORTH_TEST_EMPTY", nullptr);
  SetEnvironmentVariableA("PELLWORTH_TEST_LONG", nullptr);
  SetEnvironmentVariableA("PELLWORTH_TEST_EDGE", nullptr);
}

}  // namespace
