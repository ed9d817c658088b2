#include "common/error_report.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "common/messages.h"
#include "tests/support/message_box_watcher.h"

namespace {

struct MessageCase {
  const char* format;  // null: shown unformatted with reportError
  const char* text;
  bool hasCode;
  int code;
  const char* expected;
};

// Every message of the catalogue, as a user sees it.
TEST(ErrorReport, ShowsEachMessageExactly) {
  const MessageCase cases[] = {
      {messages::kComErrorFormat, messages::kComInitializeFailed, true,
       static_cast<int>(0x8007000E), "COM error: failed to initialize (errno = -2147024882).\n"},
      {messages::kComErrorFormat, messages::kModuleInitializeFailed, true, -2147467259,
       "COM error: failed to initialize module (errno = -2147467259).\n"},
      {messages::kWindowsExceptionFormat, messages::kModulePathFailed, true, 122,
       "Windows exception: failed to get the module path (errno = 122).\n"},
      {nullptr, messages::kClassPathMissing, false, 0,
       "Java Class Path was not specified in INI file."},
      {nullptr, messages::kMainClassMissing, false, 0, "Main class was not specified in INI file."},
      {messages::kJreNotFoundFormat, "minimum 1.4", false, 0,
       "Java Runtime Environment (JRE) not found. Please download and install JRE (minimum 1.4) "
       "from: \nhttps://www.java.com/download/"},
      {messages::kJvmNotFoundFormat, "C:\\Apps\\Tool\\jre\\", false, 0,
       "Java Virtual Machine (JVM) not found in JRE directory C:\\Apps\\Tool\\jre\\. Please "
       "reinstall JRE."},
      {messages::kVmLibraryLoadFailedFormat, "C:\\jre\\bin\\client\\jvm.dll", true, 126,
       "Failed to load Java VM library: C:\\jre\\bin\\client\\jvm.dll (errno = 126).\n"},
      {messages::kWindowsExceptionFormat, messages::kCreateJavaVmMissing, true, 127,
       "Windows exception: cannot find CreateJavaVM JNI (errno = 127).\n"},
      {messages::kWindowsExceptionFormat, messages::kGetDefaultInitArgsMissing, true, 127,
       "Windows exception: cannot find GetDefaultJavaVMInitArgs JNI (errno = 127).\n"},
      {messages::kJniExceptionFormat, messages::kCreateJavaVmFailed, false, 0,
       "JNI exception: failed to create the Java VM.\n"},
      {messages::kMainClassStringFailedFormat, "app/tools/Main", false, 0,
       "Failed to load Main Class: app/tools/Main.\n"},
      {messages::kMainClassNotFoundFormat, "app/tools/Main", false, 0,
       "Could not find the main class app/tools/Main.\n"},
      {nullptr, messages::kMainMethodMissing, false, 0, "No main method found in specified class.\n"},
  };
  MessageBoxWatcher watcher;
  size_t shown = 0;
  for (const MessageCase& c : cases) {
    if (!c.format)
      reportError(nullptr, c.text);
    else if (c.hasCode)
      reportFormattedError(nullptr, c.format, c.text, c.code);
    else
      reportFormattedError(nullptr, c.format, c.text);
    ++shown;
    ASSERT_TRUE(watcher.waitForBoxes(shown, 10000));
    SeenMessageBox box = watcher.boxes().back();
    EXPECT_EQ(box.text, c.expected);
    if (c.format) {
      AnsiString text = c.hasCode ? formatErrorMessage(c.format, c.text, c.code)
                                  : formatErrorMessage(c.format, c.text);
      EXPECT_STREQ(text.c_str(), c.expected);
    }
    EXPECT_EQ(box.title, "Error");
    EXPECT_TRUE(box.errorIcon);
    EXPECT_TRUE(box.okButtonOnly);
    EXPECT_EQ(box.owner, nullptr);
  }
}

TEST(ErrorReport, ShowsPercentSignsOfAPlainTextLiterally) {
  MessageBoxWatcher watcher;
  reportError(nullptr, "100% %s %d");
  ASSERT_TRUE(watcher.waitForBoxes(1, 10000));
  EXPECT_EQ(watcher.boxes()[0].text, "100% %s %d");
}

std::vector<std::pair<HWND, std::string>> presented;

void present(HWND owner, const char* text) {
  presented.push_back({owner, text});
}

TEST(ErrorReport, APresenterTakesTheTextsInPlaceOfTheBox) {
  presented.clear();
  MessageBoxWatcher watcher;
  HWND owner = reinterpret_cast<HWND>(0x1234);
  setMessagePresenter(present);
  reportError(owner, messages::kMainClassMissing);
  reportFormattedError(nullptr, messages::kVmLibraryLoadFailedFormat, "C:\\jvm.dll", 193);
  setMessagePresenter(nullptr);
  EXPECT_EQ(presented, (std::vector<std::pair<HWND, std::string>>{
                           {owner, messages::kMainClassMissing},
                           {nullptr, "Failed to load Java VM library: C:\\jvm.dll (errno = 193).\n"}}));
  // Back to the box.
  reportError(nullptr, "shown");
  ASSERT_TRUE(watcher.waitForBoxes(1, 10000));
  EXPECT_EQ(watcher.boxes()[0].text, "shown");
  EXPECT_EQ(presented.size(), 2u);
}

TEST(ErrorReport, TheBoxIsOwnedByTheGivenWindowAndDisablesIt) {
  HWND owner = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "STATIC", "owner", WS_POPUP,
                               10, 10, 50, 50, nullptr, nullptr, GetModuleHandleA(nullptr),
                               nullptr);
  ASSERT_NE(owner, nullptr);
  ShowWindow(owner, SW_SHOWNORMAL);
  MessageBoxWatcher watcher;
  reportFormattedError(owner, messages::kJniExceptionFormat, messages::kCreateJavaVmFailed);
  ASSERT_TRUE(watcher.waitForBoxes(1, 10000));
  SeenMessageBox box = watcher.boxes()[0];
  EXPECT_EQ(box.owner, owner);
  EXPECT_TRUE(box.ownerDisabled);
  EXPECT_TRUE(box.ownerVisible);
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

}  // namespace
