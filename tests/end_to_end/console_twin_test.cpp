// The console twin beside the windowed launcher: what it does differently. The
// rest of its behaviour is the windowed launcher's, held to the same suites
// (the *_console tests run them against it).
#include <windows.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gtest/gtest.h"
#include "base/win32_handles.h"
#include "tests/support/app_folder.h"
#include "tests/support/child_test.h"
#include "tests/support/test_paths.h"

namespace {

using Strings = std::vector<std::string>;

const char kSettings[] =
    "[Class Path]\r\nClass Path=classes\r\n"
    "[Java Runtime Environment]\r\nMain Class=app.Main\r\n"
    "[Display]\r\nSplash Screen=splash.bmp\r\n";

// The caller's pipes are the Java program's System.in, System.out and
// System.err, as with the java command.
TEST(ConsoleTwin, TheProgramsStandardStreamsAreTheCallersPipes) {
  const struct {
    const char* input;
    const char* output;
  } cases[] = {
      {"a line from the caller\r\nnot read\r\n", "started\r\na line from the caller\r\ndone\r\n"},
      {"", "started\r\nnull\r\ndone\r\n"},  // at the end of the input, readLine gives null
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    AppFolder app("tool.exe", "app\\", consoleLauncherExePath());
    app.settings(kSettings);
    app.bitmap("splash.bmp", 120, 80);
    app.privateRuntime("jre\\");
    app.javaClass("app/Main", "main prints started warns careful echoes prints done");

    LaunchOptions options;
    options.pipedStreams = true;
    options.input = c.input;
    LaunchOutcome outcome = app.launchWithOptions(app.quotedExe() + " one", options);

    EXPECT_EQ(outcome.exitCode(), 0u);
    EXPECT_EQ(outcome.log.arguments(), Strings({"one"}));
    EXPECT_EQ(outcome.output, c.output);
    EXPECT_EQ(outcome.errorOutput, "careful\r\n");
    EXPECT_EQ(outcome.told(), Strings());
  }
}

// The windowed launcher has its splash window when main is entered; the
// twin, beside the same settings, no window (AppFolder checks that for every
// launch of the twin). The one window that both have is COM's hidden one for
// the thread's apartment, made by the start-up they share.
TEST(ConsoleTwin, HasNoWindowWhereTheWindowedLauncherShowsItsSplash) {
  for (bool console : {false, true}) {
    SCOPED_TRACE(console ? "console twin" : "windowed launcher");
    AppFolder app("tool.exe", "app\\", console ? consoleLauncherExePath() : std::string());
    app.settings(kSettings);
    app.bitmap("splash.bmp", 120, 80);
    app.privateRuntime("jre\\");
    app.javaClass("app/Main", "main");

    LaunchOutcome outcome = app.launchWith("");

    EXPECT_EQ(outcome.exitCode(), 0u);
    EXPECT_EQ(outcome.splashVisibleInMain(), !console);
    if (console)
      EXPECT_EQ(outcome.windowsInMain(), "") << outcome.log.content();
    else
      EXPECT_NE(outcome.windowsInMain().find("SplashScreenWindow"), std::string::npos)
          << outcome.log.content();
  }
}

// cmd.exe read from a pipe, one line at a time, as it reads what a user
// types: each line's output runs up to the next prompt.
class CommandPrompt {
 public:
  CommandPrompt() {
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE inputRead = nullptr, outputWrite = nullptr, inputWrite = nullptr, outputRead = nullptr;
    EXPECT_TRUE(CreatePipe(&inputRead, &inputWrite, &inherit, 0));
    EXPECT_TRUE(CreatePipe(&outputRead, &outputWrite, &inherit, 0));
    input_.reset(inputWrite);
    output_.reset(outputRead);
    SetHandleInformation(inputWrite, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(outputRead, HANDLE_FLAG_INHERIT, 0);
    char system[MAX_PATH];
    GetSystemDirectoryA(system, MAX_PATH);
    std::string commandLine = std::string("\"") + system + "\\cmd.exe\" /k prompt " + kPrompt +
                              "$G";
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inputRead;
    startup.hStdOutput = outputWrite;
    startup.hStdError = outputWrite;
    EXPECT_TRUE(CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                               nullptr, &startup, &process_))
        << "error " << GetLastError();
    CloseHandle(inputRead);
    CloseHandle(outputWrite);
    reader_ = std::thread([this] {
      char buffer[4096];
      DWORD got = 0;
      while (ReadFile(output_.get(), buffer, sizeof(buffer), &got, nullptr) && got > 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        transcript_.append(buffer, got);
      }
    });
    waitForPrompt(1);
  }

  ~CommandPrompt() {
    type("exit");
    input_.reset();
    if (process_.hProcess) {
      if (WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0)
        TerminateProcess(process_.hProcess, 1);
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
    reader_.join();
  }

  // Types `line` and returns what cmd printed before its next prompt.
  std::string run(const std::string& line) {
    size_t prompts = promptCount();
    type(line);
    std::string text = waitForPrompt(prompts + 1);
    size_t start = nthPrompt(text, prompts);
    size_t end = text.rfind(std::string(kPrompt) + ">");
    return start < end ? text.substr(start, end - start) : std::string();
  }

 private:
  static constexpr const char* kPrompt = "PWTEST";

  void type(const std::string& line) {
    std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(input_.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }

  static size_t countPrompts(const std::string& text) {
    size_t count = 0;
    for (size_t at = text.find(kPrompt); at != std::string::npos; at = text.find(kPrompt, at + 1))
      ++count;
    return count;
  }
  // Where the output after the n-th prompt (from 1) begins.
  static size_t nthPrompt(const std::string& text, size_t n) {
    size_t at = 0;
    for (size_t i = 0; i < n; ++i)
      at = text.find(std::string(kPrompt) + ">", at) + std::string(kPrompt).size() + 1;
    return at;
  }
  size_t promptCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return countPrompts(transcript_);
  }
  std::string waitForPrompt(size_t count) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (countPrompts(transcript_) >= count || std::chrono::steady_clock::now() > deadline) {
          EXPECT_GE(countPrompts(transcript_), count) << "no prompt: " << transcript_;
          return transcript_;
        }
      }
      Sleep(20);
    }
  }

  ScopedFile input_;
  ScopedFile output_;
  PROCESS_INFORMATION process_ = {};
  std::thread reader_;
  std::mutex mutex_;
  std::string transcript_;
};

// A command prompt waits for the twin as for any console program: its
// program's output comes before the next prompt, and %ERRORLEVEL% is its
// exit code. (For the windowed launcher it prompts at once, with 0.)
TEST(ConsoleTwin, ACommandPromptWaitsForItAndTakesItsExitCode) {
  AppFolder app("tool.exe", "app\\", consoleLauncherExePath());
  app.settings(kSettings);
  app.privateRuntime("jre\\");
  app.javaClass("app/Main", "main prints started sleeps 1500 prints done exits 7");
  std::string log = app.root() + "prompt.log";
  SetEnvironmentVariableA("PELLWORTH_DOUBLE_LOG", log.c_str());
  {
    CommandPrompt prompt;
    prompt.run("cd /d \"" + app.folder() + "\"");
    std::string ran = prompt.run("tool.exe one \"two words\"");
    EXPECT_NE(ran.find("started\r\ndone\r\n"), std::string::npos) << ran;
    std::string code = prompt.run("echo exit code %ERRORLEVEL%");
    EXPECT_NE(code.find("exit code 7"), std::string::npos) << code;
  }
  SetEnvironmentVariableA("PELLWORTH_DOUBLE_LOG", nullptr);
  JvmDoubleLog events = JvmDoubleLog::fromFile(log);
  EXPECT_EQ(events.arguments(), Strings({"one", "two words"})) << events.content();
  EXPECT_TRUE(events.has("exit")) << events.content();
}

// What a console of `width` columns shows of `text` from its top left: one
// row per line and per `width` characters, without the spaces at the end.
std::vector<std::wstring> consoleRows(const std::wstring& text, size_t width) {
  std::vector<std::wstring> rows(1);
  for (wchar_t c : text) {
    if (c == L'\n') {
      rows.emplace_back();
      continue;
    }
    if (rows.back().size() == width)
      rows.emplace_back();
    rows.back() += c;
  }
  for (std::wstring& row : rows)
    row.erase(row.find_last_not_of(L' ') + 1);
  return rows;
}

// Runs in a process of its own (below), which makes a console for itself and
// starts the twin on it: the message, with the folder's "é", appears as its
// characters, not as the bytes of the ANSI code page read in the console's.
TEST(ConsoleTwinInChild, DISABLED_WritesItsMessageToAConsoleAsItsCharacters) {
  FreeConsole();
  ASSERT_TRUE(AllocConsole()) << "error " << GetLastError();
  AppFolder app("tool.exe", "caf\xE9\\", consoleLauncherExePath());
  app.settings(kSettings);
  app.write("jre\\bin\\java.dll", "");
  std::string message =
      "Java Virtual Machine (JVM) not found in JRE directory " + app.folder() +
      "jre\\. Please reinstall JRE.\n";

  // No handles of ours: the twin takes the console's.
  std::string commandLine = app.quotedExe();
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  ASSERT_TRUE(CreateProcessA(app.exePath().c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0,
                             nullptr, app.folder().c_str(), &startup, &process));
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(exitCode, kLaunchFailed);

  ScopedFile screen(CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                nullptr));
  ASSERT_TRUE(screen.valid());
  CONSOLE_SCREEN_BUFFER_INFO info;
  ASSERT_TRUE(GetConsoleScreenBufferInfo(screen.get(), &info));
  size_t width = static_cast<size_t>(info.dwSize.X);
  std::wstring shown(width * static_cast<size_t>(info.dwCursorPosition.Y + 1), L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(screen.get(), &shown[0], static_cast<DWORD>(shown.size()), {0, 0},
                              &read);
  std::vector<std::wstring> rows;
  for (size_t at = 0; at < read; at += width)
    rows.push_back(shown.substr(at, width));
  for (std::wstring& row : rows)
    row.erase(row.find_last_not_of(L' ') + 1);
  std::wstring characters(message.size(), L'\0');
  characters.resize(static_cast<size_t>(MultiByteToWideChar(
      CP_ACP, 0, message.data(), static_cast<int>(message.size()), &characters[0],
      static_cast<int>(characters.size()))));
  EXPECT_TRUE(rows == consoleRows(characters, width));
  EXPECT_NE(std::wstring(shown).find(L"caf\x00E9\\"), std::wstring::npos);
}

TEST(ConsoleTwin, WritesItsMessageToAConsoleAsItsCharacters) {
  ChildTestResult child = runTestInChild(
      thisExePath(), "ConsoleTwinInChild.DISABLED_WritesItsMessageToAConsoleAsItsCharacters");
  EXPECT_TRUE(child.passed());
}

}  // namespace
