#include "config/launch_settings.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/error_report.h"
#include "common/module_path.h"
#include "common/pe_header.h"
#include "gtest/gtest.h"
#include "launcher/launch_host.h"
#include "launcher/launch_plan.h"
#include "runtime/registry_key.h"
#include "runtime/version_requirement.h"
#include "tests/support/child_test.h"
#include "tests/support/fake_host.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/temp_folder.h"
#include "tests/support/string_items.h"

namespace {

using Tokens = std::vector<std::string>;

// Both texts are spelled out here, so a change of wording in the program fails the tests.
const char kClassPathMessage[] = "Java Class Path was not specified in INI file.";
const char kMainClassMessage[] = "Main class was not specified in INI file.";

std::string text(const JavaVersion& v) {
  return std::to_string(v.components[0]) + "." + std::to_string(v.components[1]) + "." +
         std::to_string(v.components[2]) + "." + std::to_string(v.components[3]);
}

// A settings file with a class path and these lines of the runtime section.
std::string settings(const std::string& runtimeLines, const std::string& classPath = "lib\\app.jar") {
  // The runtime section comes last and its final line is ended here, so callers put \r\n only
  // between their lines.
  return "[Class Path]\r\nClass Path=" + classPath + "\r\n\r\n[Java Runtime Environment]\r\n" +
         runtimeLines + "\r\n";
}

struct Outcome {
  bool result = false;  // no failure
  bool message = false;  // a failure with a message
  Message which = Message::kComInitialize;
  std::string text;  // the failure's message as its box shows it
  Tokens options;
  std::string mainClass;
  std::string minimum;
  std::string maximum;
  std::string phrase;
  std::vector<SeenMessageBox> boxes;
  VmVariantOrder order = VmVariantOrder::kUsual;
};

// Reads `content` as the settings file, or a file that does not exist when
// `content` is null; a message box, which none may show, is read and closed.
Outcome readSettings(const char* content, const SettingTokens& tokens = SettingTokens()) {
  TempFolder folder;
  if (content)
    folder.write("tool.ini", content);
  StringList vmOptions;
  AnsiString mainClass;
  JavaVersion minimum;
  JavaVersion maximum;
  MessageBoxWatcher watcher;
  Outcome outcome;
  LaunchFailure failure = readLaunchSettings(folder.file("tool.ini").c_str(), tokens,
                                             nullptr, &vmOptions, &outcome.order, &mainClass,
                                             &minimum, &maximum);
  outcome.result = !failure.failed();
  outcome.message = failure.isMessage();
  outcome.which = failure.shownMessage();
  outcome.text = formatFailure(failure).c_str();
  outcome.options = itemsOf(vmOptions);
  outcome.mainClass = mainClass.c_str();
  outcome.minimum = text(minimum);
  outcome.maximum = text(maximum);
  outcome.phrase = describeVersionRequirement(minimum, maximum).c_str();
  outcome.boxes = watcher.boxes();
  return outcome;
}

// A maximum is filled up with 65535 in the components it does not name; with none named, this is
// the result.
const char kNoLimit[] = "65535.65535.65535.65535";

// The class path is one option, whatever spaces or quotes it holds. The parameters are split at
// runs of spaces, and a quoted part stays together and loses its quotes: "-Dapp.title=My App"
// arrives as a single option.
TEST(ReadLaunchSettings, TheClassPathComesFirstAndTheParametersFollowInOrder) {
  const struct {
    std::string file;
    Tokens options;
  } cases[] = {
      {settings("Main Class=app.Main"), {"-Djava.class.path=lib\\app.jar"}},
      {settings("Main Class=app.Main", "C:\\My App\\app.jar"),
       {"-Djava.class.path=C:\\My App\\app.jar"}},
      {settings("Main Class=app.Main", "lib\\a.jar;..\\b.jar;\"x\" y"),
       {"-Djava.class.path=lib\\a.jar;..\\b.jar;\"x\" y"}},
      {settings("Virtual Machine Parameters=-Xms64m  -Xmx256m\r\nMain Class=app.Main"),
       {"-Djava.class.path=lib\\app.jar", "-Xms64m", "-Xmx256m"}},
      {settings("Virtual Machine Parameters=-Xmx256m \"-Dapp.title=My App\"   -Dx=1\r\n"
                "Main Class=app.Main"),
       {"-Djava.class.path=lib\\app.jar", "-Xmx256m", "-Dapp.title=My App", "-Dx=1"}},
      {settings("Virtual Machine Parameters=\r\nMain Class=app.Main"),
       {"-Djava.class.path=lib\\app.jar"}},
  };
  for (const auto& c : cases) {
    Outcome outcome = readSettings(c.file.c_str());
    EXPECT_TRUE(outcome.result) << c.file;
    EXPECT_EQ(outcome.options, c.options) << c.file;
    EXPECT_TRUE(outcome.boxes.empty()) << c.file;
  }
}

// One variable, LOGS, holding a space.
bool readLogs(void*, const char* name, AnsiString* value, bool* set) {
  *set = std::string(name) == "LOGS";
  // An unknown name is a success with *set false; a false return would mean that the value could
  // not be stored, and would fail the whole expansion.
  return !*set || value->assign("C:\\Users\\Ann Lee\\logs");
}

// The parameters are split after expansion: a space from a variable splits
// an option unless the option is quoted. The class path is one option.
TEST(ReadLaunchSettings, TokensAreExpandedBeforeTheParametersAreSplit) {
  SettingTokens tokens;
  tokens.launcherFolder = "C:\\Apps\\Tool\\";
  // Counts "C:\Apps\Tool" without the final backslash, so that %EXEDIR%\lib gets one backslash and
  // not two.
  tokens.launcherFolderLength = 12;
  tokens.readVariable = readLogs;
  const struct {
    std::string file;
    Tokens options;
  } cases[] = {
      {settings("Virtual Machine Parameters=-Xmx256m \"-Dlog.dir=%LOGS%\\Tool\" "
                "-Dhome=%EXEDIR%\r\nMain Class=app.Main",
                "%EXEDIR%\\lib\\app.jar;%LOGS%"),
       {"-Djava.class.path=C:\\Apps\\Tool\\lib\\app.jar;C:\\Users\\Ann Lee\\logs", "-Xmx256m",
        "-Dlog.dir=C:\\Users\\Ann Lee\\logs\\Tool", "-Dhome=C:\\Apps\\Tool"}},
      {settings("Virtual Machine Parameters=-Dlog.dir=%LOGS% -Dx=%NOSUCH%\r\nMain Class=app.Main"),
       {"-Djava.class.path=lib\\app.jar", "-Dlog.dir=C:\\Users\\Ann", "Lee\\logs",
        "-Dx=%NOSUCH%"}},
      // Windows drops the quotes around a whole value before it is split.
      {settings("Virtual Machine Parameters=\"-Dlog.dir=%LOGS%\"\r\nMain Class=app.Main"),
       {"-Djava.class.path=lib\\app.jar", "-Dlog.dir=C:\\Users\\Ann", "Lee\\logs"}},
  };
  for (const auto& c : cases) {
    Outcome outcome = readSettings(c.file.c_str(), tokens);
    EXPECT_TRUE(outcome.result) << c.file;
    EXPECT_EQ(outcome.options, c.options) << c.file;
  }
}

// Without version lines the range runs from all zeros to no limit, and its phrase asks for the
// latest version.
TEST(ReadLaunchSettings, OnlyAClassPathAndAMainClassGiveTheOpenRange) {
  Outcome outcome = readSettings(
      "[Class Path]\r\nClass Path=lib\\app.jar\r\n[Java Runtime Environment]\r\n"
      "Main Class=app.tools.Main\r\n");
  EXPECT_TRUE(outcome.result);
  EXPECT_EQ(outcome.options, Tokens{"-Djava.class.path=lib\\app.jar"});
  EXPECT_EQ(outcome.mainClass, "app/tools/Main");
  EXPECT_EQ(outcome.minimum, "0.0.0.0");
  EXPECT_EQ(outcome.maximum, kNoLimit);
  EXPECT_EQ(outcome.phrase, "latest version");
}

// Full stops are replaced one for one, with no check that the name makes sense: ".app..Main."
// becomes "/app//Main/". JNI looks classes up by the form with slashes. The backslash bytes in the
// last row must come through unchanged.
TEST(ReadLaunchSettings, MainClassTakesSlashesBetweenItsPackages) {
  const struct {
    const char* value;
    const char* mainClass;
  } cases[] = {
      {"app.tools.Main", "app/tools/Main"},
      {"app/tools/Main", "app/tools/Main"},
      {"app.tools/Main", "app/tools/Main"},
      {"Main", "Main"},
      {".app..Main.", "/app//Main/"},
      {"app.\x95\x5C.\x83\x5CMain", "app/\x95\x5C/\x83\x5CMain"},
  };
  for (const auto& c : cases) {
    Outcome outcome = readSettings(settings(std::string("Main Class=") + c.value).c_str());
    EXPECT_TRUE(outcome.result) << c.value;
    EXPECT_EQ(outcome.mainClass, c.mainClass) << c.value;
  }
}

// 0x83 is a lead byte in code page 932, so there the full stop after it is
// its trail byte (no real character, but CharNextA passes the pair over
// whole); under a single-byte code page it is a full stop of its own. The
// config_tests_cp932 run covers code page 932.
TEST(ReplaceFullStopsWithSlashes, PassesOverDoubleByteCharacters) {
  bool doubleByte = GetACP() == 932;
  // A run that is meant for a certain code page fails here if it did not get it, instead of
  // passing with the other column. Without the variable, the test takes the code page it finds.
  if (const char* expected = std::getenv("PELLWORTH_EXPECTED_CODE_PAGE"))
    ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
  // Only the first row tells the two kinds of code page apart. Under 932 the bytes 0x83 0x2E are
  // passed over as a pair and one slash is made; under a single-byte page both full stops change.
  const struct {
    const char* name;
    const char* underCodePage932;
    const char* underSingleByte;
  } cases[] = {
      {"app.\x83.Main", "app/\x83.Main", "app/\x83/Main"},
      {"\x95\x5C.\x95\x5C", "\x95\x5C/\x95\x5C", "\x95\x5C/\x95\x5C"},
      {"a.b", "a/b", "a/b"},
  };
  for (const auto& c : cases) {
    AnsiString name(c.name);
    replaceFullStopsWithSlashes(&name);
    EXPECT_STREQ(name.c_str(), doubleByte ? c.underCodePage932 : c.underSingleByte)
        << c.name << " code page " << GetACP();
  }
}

TEST(ReadLaunchSettings, VersionRangeFromTheSettings) {
  const struct {
    const char* lines;
    const char* minimum;
    const char* maximum;
    const char* phrase;
  } cases[] = {
      {"Minimum Version=any\r\nMaximum Version=any", "0.0.0.0", kNoLimit, "latest version"},
      {"", "0.0.0.0", kNoLimit, "latest version"},
      {"Minimum Version=\r\nMaximum Version=", "0.0.0.0", kNoLimit, "latest version"},
      {"Minimum Version=1.4\r\nMaximum Version=1.4", "1.4.0.0", "1.4.65535.65535",
       "between 1.4 and 1.4"},
      {"Minimum Version=1.4.2\r\nMaximum Version=1.5.0", "1.4.2.0", "1.5.0.65535",
       "between 1.4.2 and 1.5"},
      {"Minimum Version=1.4.2_05\r\nMaximum Version=1.4.2_05", "1.4.2.5", "1.4.2.5",
       "version 1.4.2.5 is required"},
      {"Minimum Version=1.4.0.0\r\nMaximum Version=1.4.0.0", "1.4.0.0", "1.4.0.0",
       "version 1.4 is required"},
      {"Minimum Version=1.4\r\nMaximum Version=any", "1.4.0.0", kNoLimit, "minimum 1.4"},
      {"Minimum Version=any\r\nMaximum Version=1.5", "0.0.0.0", "1.5.65535.65535",
       "maximum 1.5"},
      {"Minimum Version=Any\r\nMaximum Version=Any", "0.0.0.0", kNoLimit, "latest version"},
      {"Minimum Version=ANY\r\nMaximum Version=none", "0.0.0.0", kNoLimit, "latest version"},
      {"Maximum Version=0", "0.0.0.0", "0.65535.65535.65535", "maximum 0.0.0.0"},
      {"Maximum Version=0.0.0.0", "0.0.0.0", kNoLimit, "latest version"},
      {"Minimum Version=0.0.0.0\r\nMaximum Version=1.5", "0.0.0.0", "1.5.65535.65535",
       "maximum 1.5"},
      {"Minimum Version=1.6.0_10-rc2", "1.6.0.10", kNoLimit, "minimum 1.6.0.10"},
  };
  for (const auto& c : cases) {
    // The main class has to be there, since a read without one stops before it gets to the
    // versions.
    std::string file = settings(std::string("Main Class=app.Main\r\n") + c.lines);
    Outcome outcome = readSettings(file.c_str());
    EXPECT_TRUE(outcome.result) << c.lines;
    EXPECT_EQ(outcome.minimum, c.minimum) << c.lines;
    EXPECT_EQ(outcome.maximum, c.maximum) << c.lines;
    EXPECT_EQ(outcome.phrase, c.phrase) << c.lines;
  }
}

TEST(ReadLaunchSettings, AMaximumOf14AdmitsEvery14Runtime) {
  Outcome outcome = readSettings(settings("Main Class=app.Main\r\nMaximum Version=1.4").c_str());
  JavaVersion maximum;
  // The text names all four components, so nothing is filled in when it is parsed back.
  parseJavaVersion(outcome.maximum.c_str(), 0, &maximum);
  JavaVersion runtime;
  parseJavaVersion("1.4.2_05", 0, &runtime);
  EXPECT_EQ(compareJavaVersions(runtime, maximum), -1);
  parseJavaVersion("1.5.0", 0, &runtime);
  EXPECT_EQ(compareJavaVersions(runtime, maximum), 1);
}

// The settings are taken in a fixed order: class path, parameters, main class, versions. What was
// read before the stop stays in the results, and what comes later is untouched. So a missing main
// class leaves the options filled, and a missing class path leaves the main class empty even when
// the file names one.
TEST(ReadLaunchSettings, StopsAtTheFirstMissingSettingWithItsMessage) {
  const std::string mainClassOnly =
      "[Java Runtime Environment]\r\nMain Class=app.Main\r\nMinimum Version=1.4\r\n";
  const std::string emptyClassPath = "[Class Path]\r\nClass Path=\r\n" + mainClassOnly;
  const std::string noMainClass = settings(
      "Virtual Machine Parameters=-Xmx256m -Da=b\r\nMinimum Version=1.4\r\nMaximum Version=1.5");
  const std::string emptyMainClass = settings("Main Class=\r\nMinimum Version=1.4");
  // The file pointers borrow from the strings above, which therefore have to outlive this table.
  const struct {
    const char* file;  // null: no settings file
    Message which;
    const char* message;
    Tokens options;
  } cases[] = {
      {nullptr, Message::kClassPathMissing, kClassPathMessage, {}},
      {"", Message::kClassPathMissing, kClassPathMessage, {}},
      {mainClassOnly.c_str(), Message::kClassPathMissing, kClassPathMessage, {}},
      {emptyClassPath.c_str(), Message::kClassPathMissing, kClassPathMessage, {}},
      {noMainClass.c_str(), Message::kMainClassMissing, kMainClassMessage,
       {"-Djava.class.path=lib\\app.jar", "-Xmx256m", "-Da=b"}},
      {emptyMainClass.c_str(), Message::kMainClassMissing, kMainClassMessage,
       {"-Djava.class.path=lib\\app.jar"}},
  };
  for (const auto& c : cases) {
    const char* label = c.file ? c.file : "(no file)";
    Outcome outcome = readSettings(c.file);
    EXPECT_FALSE(outcome.result) << label;
    EXPECT_TRUE(outcome.message) << label;
    EXPECT_EQ(outcome.which, c.which) << label;
    EXPECT_EQ(outcome.text, c.message) << label;
    // The launch reports it, over the splash when there is one.
    EXPECT_TRUE(outcome.boxes.empty()) << label;
    EXPECT_EQ(outcome.options, c.options) << label;
    EXPECT_EQ(outcome.mainClass, "") << label;
    // The files with a runtime section ask for at least 1.4, so zeros here show that the versions
    // were not read. The maximum would be 65535 in its open components if they had been.
    EXPECT_EQ(outcome.minimum, "0.0.0.0") << label;
    EXPECT_EQ(outcome.maximum, "0.0.0.0") << label;
  }
}

// Runs only in a copy of this exe (see below): the plan reads the settings
// beside the copy. The main class is read before any runtime is looked for,
// whatever runtimes this machine has.
TEST(LaunchSettingsInCopy, DISABLED_ReadsTheFileBesideTheExe) {
  // The real module path, no arguments, an empty environment, no VM library
  // loaded.
  FakeHost host;
  host.loadError = ERROR_MOD_NOT_FOUND;
  LaunchContext context;
  LaunchFailure failure = planLaunch(host, nullptr, context);
  const char* expected = std::getenv("PELLWORTH_EXPECTED_MAIN_CLASS");
  if (expected && *expected) {
    EXPECT_FALSE(failure.isMessage() && (failure.shownMessage() == Message::kClassPathMissing ||
                                         failure.shownMessage() == Message::kMainClassMissing))
        << formatFailure(failure).c_str();
    EXPECT_STREQ(context.mainClass.c_str(), expected);
  } else {
    EXPECT_TRUE(failure.isMessage());
    EXPECT_EQ(failure.shownMessage(), Message::kClassPathMissing);
    EXPECT_STREQ(formatFailure(failure).c_str(), kClassPathMessage);
  }
}

// The settings file takes its name from the exe: tool.exe reads tool.ini in its own folder. This
// can be seen only from a process that runs under that name, hence the copy and the child.
TEST(ReadLaunchSettingsBesideTheExe, ReadsTheFileOfTheRunningExe) {
  // Must match the suite and name of the test above. The DISABLED_ prefix keeps that test out of a
  // normal run, where this exe has neither the name nor the variable it relies on.
  const char* test = "LaunchSettingsInCopy.DISABLED_ReadsTheFileBesideTheExe";
  {
    TempFolder folder;
    folder.write("tool.ini", settings("Main Class=app.tools.Main"));
    // A decoy: a read that went by the name config_tests instead of the running exe's would come
    // back with wrong/Main.
    folder.write("config_tests.ini", settings("Main Class=wrong.Main"));
    folder.copy(thisExePath(), "tool.exe");
    ChildTestResult child = runTestInChild(folder.file("tool.exe"), test,
                                           {"PELLWORTH_EXPECTED_MAIN_CLASS=app/tools/Main"});
    EXPECT_TRUE(child.passed());
    // The plan hands its failure back to the caller, so even a failed one must not open a box.
    EXPECT_TRUE(child.process.boxes.empty());
  }
  {
    // A fresh folder, so that the tool.ini of the first run is not beside this copy. The child
    // must then report the missing class path.
    TempFolder folder;
    folder.copy(thisExePath(), "tool.exe");
    ChildTestResult child =
        runTestInChild(folder.file("tool.exe"), test, {"PELLWORTH_EXPECTED_MAIN_CLASS="});
    EXPECT_TRUE(child.passed());
    EXPECT_TRUE(child.process.boxes.empty());
  }
}

}  // namespace
