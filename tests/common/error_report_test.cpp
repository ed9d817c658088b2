#include "common/error_report.h"

#include <windows.h>

#include <string>

#include "gtest/gtest.h"
#include "common/launch_failure.h"
#include "common/messages.h"
#include "tests/support/message_box_watcher.h"

namespace {

struct MessageCase {
  Message message;
  const char* text;  // the failure's %s, or null
  // Printed after "errno =" as a signed decimal, so an HRESULT comes out negative: 0x8007000E is
  // 2147942414 unsigned and -2147024882 as an int. Messages whose wording has no number carry 0
  // here.
  int code;
  const char* expected;
};

// Every message of the catalogue, in its order, as a user sees it.
const MessageCase kCatalogue[] = {
    {Message::kComInitialize, nullptr, static_cast<int>(0x8007000E),
     "COM error: failed to initialize (errno = -2147024882).\n"},
    {Message::kModuleInitialize, nullptr, -2147467259,
     "COM error: failed to initialize module (errno = -2147467259).\n"},
    {Message::kModulePath, nullptr, 122,
     "Windows exception: failed to get the module path (errno = 122).\n"},
    {Message::kClassPathMissing, nullptr, 0, "Java Class Path was not specified in INI file."},
    {Message::kMainClassMissing, nullptr, 0, "Main class was not specified in INI file."},
    {Message::kJreNotFound, "minimum 1.4", 0,
     "Java Runtime Environment (JRE) not found. Please download and install JRE (minimum 1.4) "
     "from: \nhttps://www.java.com/download/"},
    {Message::kJvmNotFound, "C:\\Apps\\Tool\\jre\\", 0,
     "Java Virtual Machine (JVM) not found in JRE directory C:\\Apps\\Tool\\jre\\. Please "
     "reinstall JRE."},
    {Message::kVmLibraryLoad, "C:\\jre\\bin\\client\\jvm.dll", 126,
     "Failed to load Java VM library: C:\\jre\\bin\\client\\jvm.dll (errno = 126).\n"},
    {Message::kCreateJavaVmMissing, nullptr, 127,
     "Windows exception: cannot find CreateJavaVM JNI (errno = 127).\n"},
    {Message::kDefaultInitArgsMissing, nullptr, 127,
     "Windows exception: cannot find GetDefaultJavaVMInitArgs JNI (errno = 127).\n"},
    {Message::kCreateJavaVmFailed, nullptr, 0, "JNI exception: failed to create the Java VM.\n"},
    {Message::kMainClassString, "app/tools/Main", 0,
     "Failed to load Main Class: app/tools/Main.\n"},
    {Message::kMainClassNotFound, "app/tools/Main", 0,
     "Could not find the main class app/tools/Main.\n"},
    {Message::kMainMethodMissing, nullptr, 0, "No main method found in specified class.\n"},
};

TEST(ErrorReport, ShowsEachMessageExactly) {
  MessageBoxWatcher watcher;
  // Serves twice: before the increment it is one less than the message's number, and after it the
  // total of boxes to wait for, since the watcher keeps the earlier ones.
  size_t shown = 0;
  for (const MessageCase& c : kCatalogue) {
    SCOPED_TRACE(c.expected);
    // The catalogue's numbers, which the messages are known by.
    EXPECT_EQ(static_cast<int>(c.message), static_cast<int>(shown) + 1);
    LaunchFailure failure = LaunchFailure::message(c.message, c.text, c.code);
    EXPECT_STREQ(formatFailure(failure).c_str(), c.expected);
    reportFailure(nullptr, failure);
    ++shown;
    // Asserts rather than expects, because back() on an empty list would be undefined.
    ASSERT_TRUE(watcher.waitForBoxes(shown, 10000));
    SeenMessageBox box = watcher.boxes().back();
    EXPECT_EQ(box.text, c.expected);
    EXPECT_EQ(box.title, "Error");
    EXPECT_TRUE(box.errorIcon);
    EXPECT_TRUE(box.okButtonOnly);
    EXPECT_EQ(box.owner, nullptr);
  }
}

// A failure's own text is an argument of the format, never a format itself.
TEST(ErrorReport, ShowsPercentSignsOfAFailuresTextLiterally) {
  const MessageCase cases[] = {
      {Message::kJvmNotFound, "C:\\100% %s %d\\", 0,
       "Java Virtual Machine (JVM) not found in JRE directory C:\\100% %s %d\\. Please "
       "reinstall JRE."},
      {Message::kVmLibraryLoad, "C:\\%d%%\\jvm.dll", 193,
       "Failed to load Java VM library: C:\\%d%%\\jvm.dll (errno = 193).\n"},
  };
  MessageBoxWatcher watcher;
  size_t shown = 0;
  for (const MessageCase& c : cases) {
    LaunchFailure failure = LaunchFailure::message(c.message, c.text, c.code);
    EXPECT_STREQ(formatFailure(failure).c_str(), c.expected);
    reportFailure(nullptr, failure);
    ASSERT_TRUE(watcher.waitForBoxes(++shown, 10000));
    EXPECT_EQ(watcher.boxes().back().text, c.expected);
  }
}

// What the console twin writes into a pipe: each box's text as it is, with
// a line feed unless it ends in one; nothing for a silent
// failure or none.
TEST(ErrorReport, WritesEachMessageAsALineOnStandardError) {
  HANDLE read = nullptr, write = nullptr;
  ASSERT_TRUE(CreatePipe(&read, &write, nullptr, 1 << 16));
  HANDLE ownError = GetStdHandle(STD_ERROR_HANDLE);
  SetStdHandle(STD_ERROR_HANDLE, write);
  std::string expected;
  for (const MessageCase& c : kCatalogue) {
    LaunchFailure failure = LaunchFailure::message(c.message, c.text, c.code);
    std::string line = c.expected;
    if (line.back() != '\n')
      line += '\n';
    EXPECT_STREQ(formatFailureLine(failure).c_str(), line.c_str());
    writeFailure(nullptr, failure);
    expected += line;
  }
  writeFailure(nullptr, LaunchFailure::silent());
  writeFailure(nullptr, LaunchFailure::success());
  SetStdHandle(STD_ERROR_HANDLE, ownError);
  CloseHandle(write);
  std::string written;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(read, buffer, sizeof(buffer), &got, nullptr) && got > 0)
    written.append(buffer, got);
  CloseHandle(read);
  EXPECT_EQ(written, expected);
  EXPECT_STREQ(formatFailureLine(LaunchFailure::silent()).c_str(), "");
}

TEST(ErrorReport, ShowsNothingForASilentFailureOrNone) {
  MessageBoxWatcher watcher;
  LaunchFailure silent = LaunchFailure::silent();
  LaunchFailure none;
  EXPECT_STREQ(formatFailure(silent).c_str(), "");
  EXPECT_STREQ(formatFailure(none).c_str(), "");
  reportFailure(nullptr, silent);
  reportFailure(nullptr, none);
  // A box would have held the call until the watcher closed it.
  EXPECT_TRUE(watcher.boxes().empty());
}

TEST(ErrorReport, TheBoxIsOwnedByTheGivenWindowAndDisablesIt) {
  HWND owner = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "STATIC", "owner", WS_POPUP,
                               10, 10, 50, 50, nullptr, nullptr, GetModuleHandleA(nullptr),
                               nullptr);
  ASSERT_NE(owner, nullptr);
  // The window is created without WS_VISIBLE, so it must be shown for ownerVisible to hold.
  ShowWindow(owner, SW_SHOWNORMAL);
  MessageBoxWatcher watcher;
  reportFailure(owner, LaunchFailure::message(Message::kCreateJavaVmFailed));
  ASSERT_TRUE(watcher.waitForBoxes(1, 10000));
  SeenMessageBox box = watcher.boxes()[0];
  EXPECT_EQ(box.text, "JNI exception: failed to create the Java VM.\n");
  EXPECT_EQ(box.owner, owner);
  // Seen while the box was up: a modal box disables its owner and enables it again before the call
  // returns, which IsWindowEnabled confirms below.
  EXPECT_TRUE(box.ownerDisabled);
  EXPECT_TRUE(box.ownerVisible);
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

}  // namespace

namespace {

std::string numberedLines(int count, bool lastLineFeed = true) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += "\tat line " + std::to_string(i) + (i < count || lastLineFeed ? "\r\n" : "");
  return text;
}

// Java's description as its box shows it: whole up to the limit of lines,
// else the first ones and a last line that counts what was left out.
TEST(ErrorReport, CutsJavasDescriptionToTheLinesOfABox) {
  const struct {
    std::string description;
    std::string shown;
  } cases[] = {
      {"Exception in thread \"main\" java.lang.Error\r\n",
       "Exception in thread \"main\" java.lang.Error\r\n"},
      {numberedLines(kJavaDescriptionLines), numberedLines(kJavaDescriptionLines)},
      {numberedLines(kJavaDescriptionLines, false), numberedLines(kJavaDescriptionLines, false)},
      {numberedLines(kJavaDescriptionLines + 1), numberedLines(kJavaDescriptionLines - 1) + "... 2 more lines\n"},
      {numberedLines(200, false), numberedLines(kJavaDescriptionLines - 1) + "... 171 more lines\n"},
  };
  for (const auto& c : cases) {
    AnsiString description;
    ASSERT_TRUE(description.assign(c.description.c_str()));
    LaunchFailure failure = LaunchFailure::describedByJava(static_cast<AnsiString&&>(description));
    EXPECT_TRUE(failure.isSilent());
    EXPECT_EQ(formatJavaDescription(failure).c_str(), c.shown);
    // Silent all the same: the console twin writes nothing of its own.
    EXPECT_STREQ(formatFailureLine(failure).c_str(), "");
  }
  EXPECT_STREQ(formatJavaDescription(LaunchFailure::silent()).c_str(), "");
  EXPECT_STREQ(formatJavaDescription(LaunchFailure::message(Message::kMainMethodMissing)).c_str(), "");
}

// Message 13 for a class that was there but refused: its text as ever, a
// blank line, and Java's cause.
TEST(ErrorReport, MessageThirteenEndsWithJavasCause) {
  LaunchFailure failure = LaunchFailure::message(Message::kMainClassNotFound, "app/Main");
  AnsiString cause("java.lang.UnsupportedClassVersionError: app/Main has been compiled by a "
                   "more recent version of the Java Runtime");
  failure.addJavaCause(static_cast<AnsiString&&>(cause));
  EXPECT_STREQ(formatFailure(failure).c_str(),
               "Could not find the main class app/Main.\n\n"
               "java.lang.UnsupportedClassVersionError: app/Main has been compiled by a more "
               "recent version of the Java Runtime");
  LaunchFailure moved = static_cast<LaunchFailure&&>(failure);
  EXPECT_STREQ(formatFailureLine(moved).c_str(),
               "Could not find the main class app/Main.\n\n"
               "java.lang.UnsupportedClassVersionError: app/Main has been compiled by a more "
               "recent version of the Java Runtime\n");
}

}  // namespace
