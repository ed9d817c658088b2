#include "splash/splash_screen.h"

#include <string>

#include "config/launch_settings.h"
#include "launcher/launch_sequence.h"
#include "gtest/gtest.h"
#include "base/app_module.h"
#include "common/error_report.h"
#include "common/messages.h"
#include "splash/splash_screen_window.h"
#include "tests/splash/splash_fixtures.h"
#include "tests/support/child_process.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

namespace {

class SplashScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { appModule.init(GetModuleHandleA(nullptr)); }

  // A settings file with the given lines, and the bitmaps the tests name.
  std::string settings(const std::string& lines) {
    folder_.write("splash.bmp", patternBitmapFile(48, 36));
    folder_.write("text.bmp", "not a bitmap");
    folder_.write("app.ini", lines);
    return folder_.file("app.ini");
  }
  std::string displaySection(const std::string& bitmap) {
    return "[Display]\r\nSplash Screen=" + folder_.file(bitmap) + "\r\n";
  }

  TempFolder folder_;
};

// A splash window of this process: tests of other processes may show theirs.
bool ownSplashWindowExists() {
  for (HWND window = FindWindowExA(nullptr, nullptr, "SplashScreenWindow", nullptr); window;
       window = FindWindowExA(nullptr, window, "SplashScreenWindow", nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId())
      return true;
  }
  return false;
}

RECT windowRect(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return rect;
}

TEST_F(SplashScreenTest, ShowsTheConfiguredBitmapPaintedAtOnceUntilDestroyed) {
  ScopedLaunchContext context;
  showSplashOfSettings(settings(displaySection("splash.bmp")).c_str(), context);
  ASSERT_NE(context.splashWindow, nullptr);
  HWND window = context.ownerWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(context.splashWindow->handle(), window);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_NE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  // Painted by showing it: there is no message loop to do it later.
  EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
  serveMessages();
  std::string shown;
  ASSERT_TRUE(readScreenRgb(windowRect(window), &shown));
  EXPECT_TRUE(shown == patternRgb(48, 36)) << "the screen does not show the bitmap";

  destroySplashScreen(context.splashWindow);
  context.splashWindow = nullptr;
  EXPECT_FALSE(IsWindow(window));
  destroySplashScreen(nullptr);
}

TEST_F(SplashScreenTest, ShowsNothingWithoutABitmapSetting) {
  const std::string files[] = {
      settings(""),
      settings("[Other]\r\nSplash Screen=" + folder_.file("splash.bmp") + "\r\n"),
      settings("[Display]\r\nSplash Screen=\r\nSplash Screen Shadow=true\r\n"),
      folder_.file("missing.ini"),
  };
  int windows = windowCount();
  for (const std::string& file : files) {
    ScopedLaunchContext context;
    EXPECT_EQ(showSplashOfSettings(file.c_str(), context), "") << file;
    EXPECT_EQ(context.splashWindow, nullptr);
    EXPECT_EQ(context.ownerWindow, nullptr);
    EXPECT_EQ(windowCount(), windows);
  }
}

struct ShadowCase {
  const char* line;  // in [Display], after the bitmap
  bool shadow;
};

// The class is registered once per process, so each setting gets a process.
TEST_F(SplashScreenTest, HasADropShadowOnlyWhenTheSettingIsExactlyTrue) {
  const ShadowCase cases[] = {
      {"Splash Screen Shadow=true", true},  {"Splash Screen Shadow=True", false},
      {"Splash Screen Shadow=yes", false},  {"Splash Screen Shadow=1", false},
      {"Splash Screen Shadow=", false},     {"", false},
  };
  const std::string probe = windowsPathOf(SPLASH_PROBE_UNIX_PATH);
  for (const ShadowCase& c : cases) {
    std::string file = settings(displaySection("splash.bmp") + c.line + "\r\n");
    ChildOptions options;
    options.application = probe;
    options.commandLine = "\"" + probe + "\" \"" + file + "\"";
    ChildResult result = runChild(options);
    ASSERT_TRUE(result.started) << result.startError;
    DWORD expected = CS_DBLCLKS | CS_SAVEBITS | (c.shadow ? CS_DROPSHADOW : 0);
    EXPECT_EQ(result.exitCode, expected) << "[" << c.line << "]";
  }
}

// Missing or not a bitmap: no window, no owner for later boxes, the launch
// goes on; the object is kept for destroySplashScreen. A bitmap that loads
// must come back as well.
TEST_F(SplashScreenTest, ReleasesEverythingWhetherOrNotTheBitmapLoads) {
  struct LoadCase {
    const char* bitmap;
    bool loads;
  };
  const LoadCase cases[] = {{"missing.bmp", false}, {"text.bmp", false}, {"splash.bmp", true}};
  for (const LoadCase& c : cases) {
    std::string file = settings(displaySection(c.bitmap));
    auto showAndDestroy = [&] {
      ScopedLaunchContext context;
      showSplashOfSettings(file.c_str(), context);
      EXPECT_NE(context.splashWindow, nullptr);
      EXPECT_EQ(context.ownerWindow != nullptr, c.loads) << c.bitmap;
      EXPECT_EQ(ownSplashWindowExists(), c.loads) << c.bitmap;
      destroySplashScreen(context.splashWindow);
      context.splashWindow = nullptr;
    };
    // The first run makes what GDI keeps for the process (stock objects, caches).
    showAndDestroy();
    serveMessages();
    int gdiObjects = gdiObjectCount();
    int windows = windowCount();
    showAndDestroy();
    serveMessages();
    EXPECT_EQ(gdiObjectCount(), gdiObjects) << c.bitmap;
    EXPECT_EQ(windowCount(), windows) << c.bitmap;
  }
}

// A launch that fails after the splash is up: the box is owned by the splash,
// lies above it and disables it; the splash stays until the clean-up. The two
// screenshots are for a person to look at.
TEST_F(SplashScreenTest, OwnsTheMessageBoxOfAFailingLaunchAndGoesInTheCleanUp) {
  folder_.write("showcase.bmp", showcaseBitmapFile(420, 260, "Pellworth"));
  std::string file = settings("[Java Runtime Environment]\r\nMain Class=app.Main\r\n" +
                              displaySection("showcase.bmp"));
  HWND splash;
  {
    ScopedLaunchContext context;
    showSplashOfSettings(file.c_str(), context);
    splash = context.ownerWindow;
    ASSERT_NE(splash, nullptr);
    serveMessages();
    EXPECT_TRUE(saveScreenshotPng(buildFilePath("screenshots/splash.png")));

    MessageBoxWatcher watcher;
    bool splashShown = false;
    bool boxAbove = false;
    watcher.setOnBox([&](const SeenMessageBox& box) {
      splashShown = IsWindowVisible(splash) != FALSE;
      for (HWND below = GetWindow(box.box, GW_HWNDNEXT); below;
           below = GetWindow(below, GW_HWNDNEXT))
        boxAbove = boxAbove || below == splash;
      Sleep(200);  // the box paints itself on the launcher's thread
      EXPECT_TRUE(saveScreenshotPng(buildFilePath("screenshots/splash_with_message.png")));
    });
    LaunchFailure failure =
        readLaunchSettings(file.c_str(), SettingTokens(), nullptr, &context.vmOptions, &context.vmVariantOrder,
                           &context.mainClass, &context.minimumVersion, &context.maximumVersion);
    EXPECT_TRUE(failure.isMessage());
    EXPECT_EQ(failure.shownMessage(), Message::kClassPathMissing);
    // As the launch reports it: once, owned by the splash.
    reportFailure(context.ownerWindow, failure);
    ASSERT_TRUE(watcher.waitForBoxes(1, 10000));
    SeenMessageBox box = watcher.boxes()[0];
    EXPECT_EQ(box.text, messages::kClassPathMissing);
    EXPECT_EQ(box.owner, splash);
    EXPECT_TRUE(box.ownerDisabled);
    EXPECT_TRUE(box.ownerVisible);
    EXPECT_TRUE(splashShown);
    EXPECT_TRUE(boxAbove);
    EXPECT_TRUE(IsWindowVisible(splash)) << "the splash went with the box";
    EXPECT_TRUE(IsWindowEnabled(splash));
  }
  EXPECT_FALSE(IsWindow(splash)) << "the clean-up left the splash";
}

// The launcher itself, started elsewhere than its folder: the settings beside
// it name a bitmap by a relative path, which is the current directory's.
TEST_F(SplashScreenTest, TheLauncherShowsItsSplashUnderItsFirstMessage) {
  folder_.copy(launcherExePath(), "app\\tool.exe");
  folder_.write("app\\tool.ini", "[Display]\r\nSplash Screen=splash.bmp\r\n");
  folder_.write("app\\splash.bmp", patternBitmapFile(20, 20));
  folder_.write("work\\splash.bmp", patternBitmapFile(48, 36));

  RECT splashRect = {};
  char ownerClass[64] = {};
  ChildOptions options;
  options.application = folder_.file("app\\tool.exe");
  options.commandLine = "\"" + options.application + "\"";
  options.currentDirectory = folder_.file("work");
  options.onBox = [&](const SeenMessageBox& box) {
    GetClassNameA(box.owner, ownerClass, sizeof(ownerClass));
    GetWindowRect(box.owner, &splashRect);
  };
  ChildResult result = runChild(options);
  ASSERT_TRUE(result.started) << result.startError;
  EXPECT_EQ(result.exitCode, 0xFFFFFFFFu);
  ASSERT_EQ(result.boxes.size(), 1u);
  EXPECT_EQ(result.boxes[0].text, messages::kClassPathMissing);
  EXPECT_STREQ(ownerClass, "SplashScreenWindow");
  EXPECT_TRUE(result.boxes[0].ownerVisible);
  EXPECT_TRUE(result.boxes[0].ownerDisabled);
  EXPECT_EQ(splashRect.right - splashRect.left, 48);
  EXPECT_EQ(splashRect.bottom - splashRect.top, 36);
}

}  // namespace
