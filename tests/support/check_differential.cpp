#include "tests/support/check_differential.h"

#include <windows.h>

#include "gtest/gtest.h"
#include "tests/support/child_process.h"
#include "tests/support/json_value.h"
#include "tests/support/test_paths.h"

namespace {

const char kDoubleControl[] = "-Dpellworth.double.";

// The report's UTF-8 back in the launcher's ANSI code page.
std::string ansiOf(const std::string& utf8) {
  if (utf8.empty())
    return std::string();
  int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &text[0], wide);
  int length = WideCharToMultiByte(CP_ACP, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), wide, &ansi[0], length, nullptr, nullptr);
  return ansi;
}

std::vector<std::string> ansiOf(const std::vector<std::string>& utf8) {
  std::vector<std::string> out;
  for (const std::string& item : utf8)
    out.push_back(ansiOf(item));
  return out;
}

bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool steeredByTheDouble(const LaunchOutcome& outcome) {
  for (const std::string& option : outcome.log.options()) {
    if (option.compare(0, sizeof(kDoubleControl) - 1, kDoubleControl) == 0)
      return true;
  }
  return false;
}

bool hasProblem(const JsonValue& report, const std::string& kind) {
  for (const JsonValue& problem : report["problems"].items) {
    if (problem["kind"].string == kind)
      return true;
  }
  return false;
}

}  // namespace

std::string launcherCommandTail(const std::string& commandLine) {
  size_t at = 0;
  while (at < commandLine.size() && isWhiteSpace(commandLine[at]))
    ++at;
  if (at < commandLine.size() && commandLine[at] == '"') {
    size_t close = commandLine.find('"', at + 1);
    return close == std::string::npos ? std::string() : commandLine.substr(close + 1);
  }
  size_t space = commandLine.find(' ', at);
  return space == std::string::npos ? std::string() : commandLine.substr(space);
}

void expectCheckToolAgrees(const std::string& exePath, const std::string& commandLine,
                           const std::string& currentDirectory,
                           const std::vector<std::string>& environment,
                           const LaunchOutcome& outcome, bool quietNoMain) {
  SCOPED_TRACE("pellworth-check on " + commandLine);
  ChildOptions options;
  // The check reads the search's JAVA_HOME and PATH, and the settings' %NAME%
  // tokens, from its own environment.
  options.environment = environment;
  options.application = checkToolExePath();
  // The launcher's own quoted path, then its tail exactly as it was written.
  options.commandLine = "\"" + options.application + "\" --json --cwd \"" + currentDirectory +
                        "\" \"" + exePath + "\"" + launcherCommandTail(commandLine);
  options.captureOutput = true;
  options.timeoutMs = 30000;
  ChildResult checked = runChild(options);
  ASSERT_TRUE(checked.started) << "error " << checked.startError;
  EXPECT_TRUE(checked.boxes.empty()) << "the check showed a message box";
  JsonValue report;
  std::string error;
  ASSERT_TRUE(parseJson(checked.output, &report, &error)) << error << "\n" << checked.output;
  const std::string verdict = report["verdict"].string;
  // The VM library that the launcher loaded is the one that the check chose:
  // the same runtime, whichever source gave it.
  if (outcome.log.has("loaded")) {
    std::string loaded = outcome.log.first("loaded").field("path");
    std::string predicted = ansiOf(report["vmLibrary"].string);
    EXPECT_EQ(lstrcmpiA(loaded.c_str(), predicted.c_str()), 0)
        << "loaded " << loaded << ", the check chose " << predicted;
  }
  EXPECT_EQ(report["launcherKind"].string, outcome.console ? "console" : "gui");
  EXPECT_EQ(checked.exitCode, verdict == "main" ? (report["problems"].items.empty() ? 0u : 3u) : 1u);

  if (quietNoMain) {
    // The double's "nomain quiet" leaves no exception, which a real VM never
    // does: the check predicts the real VM's silent end.
    EXPECT_EQ(verdict, "silent");
    EXPECT_TRUE(hasProblem(report, "mainMethodMissing"));
    return;
  }
  if (outcome.log.has("refused")) {
    // The VM's own verdict on its options; the check sees the launch up to
    // the VM library, and what the VM would meet after creation.
    EXPECT_FALSE(report["vmLibrary"].isNull());
    EXPECT_EQ(ansiOf(report["vmOptions"].strings()), outcome.log.options());
    // An option that only the java command knows is refused by every VM:
    // the check foresees that box.
    if (hasProblem(report, "javaCommandOption")) {
      EXPECT_EQ(verdict, "message");
      ASSERT_FALSE(outcome.told().empty());
      EXPECT_EQ(ansiOf(report["message"].string), outcome.told().front());
    }
    // Asked to start the VM, it hears the refusal itself: the launch's message.
    ChildOptions starting = options;
    starting.commandLine = "\"" + options.application + "\" --json --start-vm --cwd \"" +
                           currentDirectory + "\" \"" + exePath + "\"" +
                           launcherCommandTail(commandLine);
    ChildResult started = runChild(starting);
    JsonValue startReport;
    ASSERT_TRUE(parseJson(started.output, &startReport, &error)) << error << started.output;
    EXPECT_EQ(startReport["vmStart"]["outcome"].string, "refused");
    EXPECT_EQ(startReport["verdict"].string, "message");
    EXPECT_EQ(started.exitCode, 1u);
    const std::vector<std::string> told = outcome.told();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(ansiOf(startReport["message"].string), told.front());
    return;
  }
  if (steeredByTheDouble(outcome)) {
    EXPECT_EQ(verdict, "main");
    EXPECT_EQ(ansiOf(report["vmOptions"].strings()), outcome.log.options());
    return;
  }
  // The box's text, or all that the console twin wrote of its own.
  const std::vector<std::string> told = outcome.told();
  if (!told.empty()) {
    EXPECT_EQ(verdict, "message");
    EXPECT_EQ(ansiOf(report["message"].string), told.front());
    return;
  }
  if (outcome.log.has("main")) {
    EXPECT_EQ(verdict, "main");
    EXPECT_EQ(ansiOf(report["vmOptions"].strings()), outcome.log.options());
    // The VM gets the class name in (modified) UTF-8, which is what the
    // report holds for a name of the code page's characters.
    EXPECT_EQ(report["mainClass"].string, outcome.log.first("main").field("class"));
    EXPECT_EQ(ansiOf(report["arguments"].strings()), outcome.log.arguments());
    return;
  }
  EXPECT_EQ(verdict, "silent");
  EXPECT_TRUE(report["message"].isNull());
}
