/*
 * Checks how a splash adapts to the screen's DPI, from the arithmetic up to the pixels of a real
 * window. The first tests run tables through scaledLength, doubleSizePathOf and lookUpDpi; the
 * last of these works on fake lookups that share `readings` and `asked`, so both must be reset
 * before a case runs. The fixture's tests write bitmaps to a temporary folder. One hands a DPI
 * straight to fitSplashImage, while the other lets the window find its own and so needs a screen
 * at 96 DPI.
 */
#include "splash/splash_scale.h"

#include <limits.h>
#include <stdint.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "splash/splash_image.h"
#include "splash/splash_screen_window.h"
#include "base/app_module.h"
#include "tests/splash/splash_fixtures.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(ScaledLength, RoundsToTheNearestPixelAHalfUpAndNeverToNothing) {
  struct Case {
    int length, numerator, denominator, scaled;
  };
  // A quarter of a pixel (1 * 24 / 96) still gives 1, but a length of 0 stays 0. Doubling INT_MAX
  // stops at INT_MAX instead of wrapping, and a numerator or denominator of 0 gives the length
  // back unscaled.
  const Case cases[] = {
      {640, 96, 96, 640},   {640, 144, 96, 960},  {57, 144, 96, 86},    // 85.5
      {33, 144, 96, 50},    {101, 120, 96, 126},  {1, 144, 96, 2},      // 126.25, 1.5
      {1, 48, 96, 1},       {1, 24, 96, 1},       {1280, 144, 192, 960},
      {1280, 192, 192, 1280}, {641, 144, 192, 481}, {INT_MAX, 192, 96, INT_MAX},
      {0, 144, 96, 0},      {40, 0, 96, 40},      {40, 144, 0, 40},
  };
  for (const Case& c : cases)
    EXPECT_EQ(scaledLength(c.length, c.numerator, c.denominator), c.scaled)
        << c.length << " * " << c.numerator << " / " << c.denominator;
}

TEST(DoubleSizePath, PutsAt2xBeforeTheFileNamesLastExtension) {
  // A dot counts as the start of an extension only after the last separator, backslash or slash:
  // in art.v2\logo it belongs to the folder, so the suffix goes at the end of the name.
  const char* const cases[][2] = {
      {"splash.bmp", "splash@2x.bmp"},
      {"C:\\Apps\\Tool\\Splash.BMP", "C:\\Apps\\Tool\\Splash@2x.BMP"},
      {"splash.v2.bmp", "splash.v2@2x.bmp"},
      {"art.v2\\logo", "art.v2\\logo@2x"},
      {"art.v2/logo", "art.v2/logo@2x"},
      {"C:splash.bmp", "C:splash@2x.bmp"},
      {"..\\splash.bmp", "..\\splash@2x.bmp"},
      {"splash", "splash@2x"},
  };
  for (const auto& c : cases) {
    AnsiString doubled;
    ASSERT_TRUE(doubleSizePathOf(c[0], &doubled));
    EXPECT_STREQ(doubled.c_str(), c[1]) << c[0];
  }
}

// Stand-ins for the lookups: what each reads, and the order they were asked in.
unsigned readings[4];
// One letter per call, in order: "wm" means that the window's lookup gave nothing usable, its
// monitor's was asked next, and the search ended there.
std::string asked;
unsigned fakeWindow(HWND) { asked += 'w'; return readings[0]; }
unsigned fakeSystem() { asked += 's'; return readings[1]; }
unsigned fakeMonitor(HWND) { asked += 'm'; return readings[2]; }
unsigned fakeScreen() { asked += 'd'; return readings[3]; }

TEST(LookUpDpi, TakesTheFirstLookupThatTellsInTheirOrder) {
  struct Case {
    bool window;
    unsigned window_, system, monitor, screen;
    int dpi;
    const char* asked;
  };
  // With a window the order is window, monitor, screen; without one it is system, monitor, screen.
  // A reading of 0 passes the question on, and 96 is the answer when no lookup has one.
  const Case cases[] = {
      {true, 144, 120, 110, 100, 144, "w"},
      // A window's own DPI, or its monitor's: the system's may be another.
      {true, 0, 120, 110, 100, 110, "wm"},
      {false, 144, 120, 110, 100, 120, "s"},
      {false, 144, 0, 110, 100, 110, "sm"},
      {true, 0, 0, 0, 168, 168, "wmd"},
      {false, 0, 0, 0, 0, 96, "smd"},
      // Beyond what an int holds is no reading.
      {true, 0xFFFFFFFFu, 0, 0, 120, 120, "wmd"},
  };
  const DpiLookups all = {fakeWindow, fakeSystem, fakeMonitor, fakeScreen};
  HWND window = reinterpret_cast<HWND>(static_cast<intptr_t>(0x1234));
  for (const Case& c : cases) {
    const unsigned values[4] = {c.window_, c.system, c.monitor, c.screen};
    std::copy(values, values + 4, readings);
    // The fakes only append, so letters of the previous case would otherwise stay in front.
    asked.clear();
    EXPECT_EQ(lookUpDpi(c.window ? window : nullptr, all), c.dpi) << c.asked;
    EXPECT_EQ(asked, c.asked);
  }
  // A lookup that the system lacks is passed over.
  const DpiLookups screenOnly = {nullptr, nullptr, nullptr, fakeScreen};
  // Just the screen's slot needs a value: the fakes that read the other three are not in this
  // table.
  readings[3] = 120;
  asked.clear();
  EXPECT_EQ(lookUpDpi(window, screenOnly), 120);
  EXPECT_EQ(asked, "d");
  const DpiLookups none = {nullptr, nullptr, nullptr, nullptr};
  EXPECT_EQ(lookUpDpi(nullptr, none), 96);
}

class SplashImageTest : public ::testing::Test {
 protected:
  void SetUp() override { appModule.init(GetModuleHandleA(nullptr)); }
  TempFolder folder_;
};

// Real files at a DPI given: the choice and the size that a window at that
// DPI gets, on whatever screen the test runs.
TEST_F(SplashImageTest, TakesThe2xFileFrom150PercentOnAndScalesWhatItTakes) {
  folder_.write("splash.bmp", patternBitmapFile(40, 30));
  // Not exactly twice 40 x 30, so that the window's size also tells which file was taken: at 144
  // DPI this one gives 62 x 47, the plain one would give 60 x 45.
  folder_.write("splash@2x.bmp", patternBitmapFile(82, 62));
  folder_.write("alone.bmp", patternBitmapFile(40, 30));
  folder_.write("broken.bmp", patternBitmapFile(40, 30));
  folder_.write("broken@2x.bmp", "BM not a bitmap");
  struct Case {
    const char* file;
    int dpi;
    bool doubleSize;
    int width, height;  // of the window
  };
  // The plain file is scaled by dpi / 96, the @2x file by dpi / 192. At 143 DPI, 40 * 143 / 96 =
  // 59.6 gives 60; at 144 the other file takes over, and 82 * 144 / 192 = 61.5 gives 62. A @2x
  // file that is missing or does not load leaves the plain one in use, scaled up to 80 x 60 at 192
  // DPI.
  const Case cases[] = {
      {"splash.bmp", 96, false, 40, 30},   {"splash.bmp", 120, false, 50, 38},
      {"splash.bmp", 143, false, 60, 45},  {"splash.bmp", 144, true, 62, 47},
      {"splash.bmp", 192, true, 82, 62},   {"splash.bmp", 288, true, 123, 93},
      {"alone.bmp", 192, false, 80, 60},   {"broken.bmp", 192, false, 80, 60},
  };
  for (const Case& c : cases) {
    std::string path = folder_.file(c.file);
    SplashImage image;
    ASSERT_TRUE(loadSplashImage(path.c_str(), &image)) << c.file;
    // Loading alone sets the unscaled size; fitSplashImage then works on the loaded image, so it
    // has to come second.
    EXPECT_EQ(image.shownWidth, 40);
    fitSplashImage(path.c_str(), c.dpi, &image);
    // The table's names end in the four characters of ".bmp", so the suffix belongs at size() - 4.
    std::string expectedFile = path;
    if (c.doubleSize)
      expectedFile.insert(expectedFile.size() - 4, "@2x");
    EXPECT_EQ(image.doubleSize, c.doubleSize) << c.file << " at " << c.dpi;
    EXPECT_STREQ(image.fullPath.c_str(), expectedFile.c_str()) << c.dpi;
    // `width` is that of the file taken, `shownWidth` that of the window after scaling.
    EXPECT_EQ(image.width, c.doubleSize ? 82 : 40) << c.file << " at " << c.dpi;
    EXPECT_EQ(image.shownWidth, c.width) << c.file << " at " << c.dpi;
    EXPECT_EQ(image.shownHeight, c.height) << c.file << " at " << c.dpi;
  }
}

// This session's screen is at 96 DPI: the splash is what it always was,
// pixel for pixel, with a @2x file beside it or not.
TEST_F(SplashImageTest, At96DpiTheWindowLeavesThe2xFileAlone) {
  folder_.write("splash.bmp", patternBitmapFile(45, 25));
  folder_.write("splash@2x.bmp", patternBitmapFile(90, 50));
  SplashScreenWindow splash;
  HWND window = splash.createFromFile(folder_.file("splash.bmp").c_str(), false);
  ASSERT_NE(window, nullptr);
  // Stops here at another DPI, where the sizes and pixels expected below would not hold.
  ASSERT_EQ(currentDpi(window), 96) << "the test session's screen is at 96 DPI";
  ShowWindow(window, SW_SHOWNORMAL);
  serveMessages();
  RECT rect = {};
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.right - rect.left, 45);
  EXPECT_EQ(rect.bottom - rect.top, 25);
  std::string shown;
  ASSERT_TRUE(readScreenRgb(rect, &shown));
  // Compared inside EXPECT_TRUE so that a mismatch does not print both strings of 45 * 25 * 3 =
  // 3375 raw bytes.
  EXPECT_TRUE(shown == patternRgb(45, 25)) << "the screen does not show the bitmap";
}

}  // namespace
