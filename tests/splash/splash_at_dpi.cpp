// The splash on a scaled screen: run only in a session whose system DPI is
// 144 (cmake/dpi-session.sh 144), in a Wine prefix of its own, so that no
// other test sees that DPI. Wine treats every process as per-monitor aware.
#include <windows.h>

#include <string>

#include "gtest/gtest.h"
#include "base/app_module.h"
#include "splash/gdi_objects.h"
#include "splash/splash_image.h"
#include "splash/splash_screen_window.h"
#include "tests/splash/splash_fixtures.h"
#include "tests/support/child_process.h"
#include "tests/support/json_value.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

namespace {

const COLORREF kOneX[4] = {RGB(200, 30, 30), RGB(30, 200, 30), RGB(30, 30, 200),
                           RGB(220, 220, 40)};
const COLORREF kTwoX[4] = {RGB(240, 120, 0), RGB(0, 160, 160), RGB(120, 0, 160),
                           RGB(250, 250, 250)};

class SplashAt144Dpi : public ::testing::Test {
 protected:
  void SetUp() override {
    appModule.init(GetModuleHandleA(nullptr));
    ScopedScreenDc screen(GetDC(nullptr));
    ASSERT_EQ(GetDeviceCaps(screen.get(), LOGPIXELSX), 144)
        << "run by cmake/dpi-session.sh 144, in a session at 144 DPI";
  }

  // Each quarter's colour inside the window: near its middle and two pixels
  // in from the window's corners, where a bitmap painted too small would
  // leave the background.
  void expectQuarters(HWND window, const COLORREF colours[4]) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    std::string shown;
    ASSERT_TRUE(readScreenRgb(rect, &shown));
    const POINT middles[4] = {{width / 4, height / 4}, {3 * width / 4, height / 4},
                              {width / 4, 3 * height / 4}, {3 * width / 4, 3 * height / 4}};
    const POINT corners[4] = {{2, 2}, {width - 3, 2}, {2, height - 3}, {width - 3, height - 3}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(colourAt(shown, width, middles[i].x, middles[i].y), colours[i]) << "quarter " << i;
      EXPECT_EQ(colourAt(shown, width, corners[i].x, corners[i].y), colours[i]) << "corner " << i;
    }
  }

  TempFolder folder_;
};

// pellworth-check's JSON report on the launcher at `exe`.
void checkReportOf(const std::string& exe, JsonValue* report) {
  ChildOptions check;
  check.application = checkToolExePath();
  check.commandLine = "\"" + check.application + "\" --json \"" + exe + "\"";
  check.captureOutput = true;
  ChildResult checked = runChild(check);
  ASSERT_TRUE(checked.started) << checked.startError;
  std::string error;
  ASSERT_TRUE(parseJson(checked.output, report, &error)) << error << "\n" << checked.output;
}

RECT windowRect(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return rect;
}

TEST_F(SplashAt144Dpi, EveryLookupReadsTheSystemDpi) {
  HWND window = CreateWindowExA(0, "STATIC", nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  const DpiLookups& lookups = systemDpiLookups();
  EXPECT_EQ(lookups.forWindow(window), 144u);
  EXPECT_EQ(lookups.forSystem(), 144u);
  EXPECT_EQ(lookups.forMonitor(window), 144u);
  EXPECT_EQ(lookups.forMonitor(nullptr), 144u);
  EXPECT_EQ(lookups.forScreen(), 144u);
  EXPECT_EQ(currentDpi(window), 144);
  EXPECT_EQ(currentDpi(nullptr), 144);
  DestroyWindow(window);
}

// 1.5 times the bitmap, a half rounded up; centred on the full-screen
// metrics (in physical pixels) by the same truncating rule as at 96 DPI.
TEST_F(SplashAt144Dpi, TheWindowIsOneAndAHalfTimesTheBitmapCentredAndShowsItsColours) {
  const int fullWidth = GetSystemMetrics(SM_CXFULLSCREEN);
  const int fullHeight = GetSystemMetrics(SM_CYFULLSCREEN);
  ASSERT_EQ(fullWidth, 1024) << "the session's screen is 1024 pixels wide, unscaled";
  struct Case {
    int width, height, shownWidth, shownHeight;
  };
  const Case cases[] = {{48, 36, 72, 54}, {57, 33, 86, 50}, {400, 240, 600, 360}};
  for (const Case& c : cases) {
    folder_.write("splash.bmp", quadrantBitmapFile(c.width, c.height, kOneX));
    SplashScreenWindow splash;
    HWND window = splash.createFromFile(folder_.file("splash.bmp").c_str(), false);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    serveMessages();
    RECT rect = windowRect(window);
    EXPECT_EQ(rect.right - rect.left, c.shownWidth) << c.width << " x " << c.height;
    EXPECT_EQ(rect.bottom - rect.top, c.shownHeight) << c.width << " x " << c.height;
    EXPECT_EQ(rect.left, (fullWidth - c.shownWidth) / 2);
    EXPECT_EQ(rect.top, (fullHeight - c.shownHeight) / 2);
    expectQuarters(window, kOneX);
  }
}

TEST_F(SplashAt144Dpi, The2xFileBesideTheBitmapIsShownAtThreeQuarters) {
  folder_.write("splash.bmp", quadrantBitmapFile(200, 120, kOneX));
  folder_.write("splash@2x.bmp", quadrantBitmapFile(402, 242, kTwoX));
  SplashScreenWindow splash;
  HWND window = splash.createFromFile(folder_.file("splash.bmp").c_str(), true);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  serveMessages();
  RECT rect = windowRect(window);
  EXPECT_EQ(rect.right - rect.left, 302);  // 301.5
  EXPECT_EQ(rect.bottom - rect.top, 182);  // 181.5
  expectQuarters(window, kTwoX);
}

// The launcher itself, and pellworth-check's prediction of it: the file it
// takes and the size of its window, told through the splash stage's code.
TEST_F(SplashAt144Dpi, TheLauncherShowsThe2xSplashThatTheCheckToolForesees) {
  folder_.copy(launcherExePath(), "app\\tool.exe");
  folder_.write("app\\tool.ini", "[Display]\r\nSplash Screen=splash.bmp\r\n");
  folder_.write("app\\splash.bmp", quadrantBitmapFile(100, 60, kOneX));
  folder_.write("app\\splash@2x.bmp", quadrantBitmapFile(200, 120, kTwoX));

  RECT splashRect = {};
  ChildOptions options;
  options.application = folder_.file("app\\tool.exe");
  options.commandLine = "\"" + options.application + "\"";
  options.currentDirectory = folder_.file("app");
  options.onBox = [&](const SeenMessageBox& box) { GetWindowRect(box.owner, &splashRect); };
  ChildResult result = runChild(options);
  ASSERT_TRUE(result.started) << result.startError;
  ASSERT_EQ(result.boxes.size(), 1u);
  EXPECT_EQ(splashRect.right - splashRect.left, 150);
  EXPECT_EQ(splashRect.bottom - splashRect.top, 90);

  JsonValue report;
  ASSERT_NO_FATAL_FAILURE(checkReportOf(options.application, &report));
  const JsonValue& shown = report["splash"];
  EXPECT_EQ(report["dpiAwareness"].string, "perMonitorV2");
  EXPECT_EQ(shown["dpi"].number, 144);
  EXPECT_TRUE(shown["doubleSize"].boolean);
  EXPECT_EQ(shown["shownFile"].string, folder_.file("app\\splash@2x.bmp"));
  EXPECT_EQ(shown["shownWidth"].number, splashRect.right - splashRect.left);
  EXPECT_EQ(shown["shownHeight"].number, splashRect.bottom - splashRect.top);

  // A launcher that declares no awareness sees 96 DPI on Windows, which
  // stretches its window instead: the same exe with the block commented out.
  std::string exe = readFile(options.application);
  size_t start = exe.find("<asmv3:application");
  size_t end = exe.find("</asmv3:application>");
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  end += sizeof("</asmv3:application>") - 1;
  exe.replace(start, end - start, "<!--" + std::string(end - start - 7, ' ') + "-->");
  folder_.write("app\\unaware.exe", exe);
  folder_.copy(folder_.file("app\\tool.ini"), "app\\unaware.ini");
  ASSERT_NO_FATAL_FAILURE(checkReportOf(folder_.file("app\\unaware.exe"), &report));
  EXPECT_EQ(report["dpiAwareness"].string, "unaware");
  EXPECT_EQ(report["splash"]["dpi"].number, 96);
  EXPECT_FALSE(report["splash"]["doubleSize"].boolean);
  EXPECT_EQ(report["splash"]["shownFile"].string, folder_.file("app\\splash.bmp"));
  EXPECT_EQ(report["splash"]["shownWidth"].number, 100);
}

}  // namespace
