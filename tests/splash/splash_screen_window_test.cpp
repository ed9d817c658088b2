/*
 * Drives SplashScreenWindow with real windows on the session's screen, covering styles, position,
 * painting, unusable files, relative paths and the release of GDI objects. The tests write
 * bitmaps, give createFromFile a path and then ask Windows about the handle that comes back. That
 * window starts hidden, so a test that needs a paint has to show it and then serve messages or
 * call UpdateWindow. Checks for leaks compare process-wide counts taken before and after.
 */
#include "splash/splash_screen_window.h"

#include <string>

#include "gtest/gtest.h"
#include "base/app_module.h"
#include "splash/gdi_objects.h"
#include "tests/splash/splash_fixtures.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

namespace {

class SplashScreenWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { appModule.init(GetModuleHandleA(nullptr)); }

  std::string bitmap(const char* name, int width, int height) {
    folder_.write(name, patternBitmapFile(width, height));
    return folder_.file(name);
  }

  TempFolder folder_;
};

RECT windowRect(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return rect;
}

TEST_F(SplashScreenWindowTest, MakesAHiddenTopmostToolPopupWithoutOwnerOrTitle) {
  SplashScreenWindow splash;
  HWND window = splash.createFromFile(bitmap("splash.bmp", 40, 30).c_str(), false);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(splash.handle(), window);

  char name[64] = {};
  GetClassNameA(window, name, sizeof(name));
  EXPECT_STREQ(name, "SplashScreenWindow");
  // The shadow bit is masked out because the class lasts longer than one window: whichever call
  // registered it first in this process decided that bit, and another test here passes true.
  EXPECT_EQ(GetClassLongA(window, GCL_STYLE) & ~CS_DROPSHADOW,
            static_cast<DWORD>(CS_DBLCLKS | CS_SAVEBITS));
  // The system gives every top-level window WS_CLIPSIBLINGS.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & ~WS_CLIPSIBLINGS,
            static_cast<DWORD>(WS_POPUP));
  // The whole value is compared, so an extended style added to the window fails here.
  // WS_EX_TOOLWINDOW keeps the splash off the taskbar.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)),
            static_cast<DWORD>(WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
  EXPECT_EQ(GetParent(window), nullptr);
  EXPECT_EQ(GetWindowTextLengthA(window), 0);

  // A bare popup has no frame or caption, so the client area must match the bitmap exactly.
  RECT client = {};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 40);
  EXPECT_EQ(client.bottom, 30);
}

struct CentringCase {
  int width;   // relative to the full-screen width when `wider`
  int height;  // relative to the full-screen height when `wider`
  bool wider;
  int x;
  int y;
};

// With a full-screen width of 1024 a 301-pixel bitmap sits at 361; one pixel
// too big still gives 0, three too big give -1: the division truncates.
TEST_F(SplashScreenWindowTest, CentresOnTheFullScreenAreaByTruncatingDivision) {
  // These metrics give the client area of a maximized window, without caption and taskbar. The
  // height therefore varies with the desktop, and the cases state theirs relative to it.
  const int fullWidth = GetSystemMetrics(SM_CXFULLSCREEN);
  const int fullHeight = GetSystemMetrics(SM_CYFULLSCREEN);
  ASSERT_EQ(fullWidth, 1024) << "the test session's screen is 1024 pixels wide";
  // A bitmap 31 pixels lower than the area leaves 31 / 2 = 15 above it. The oversized cases tell
  // truncation from rounding down: -1 / 2 and -3 / 2 give 0 and -1 here, where rounding down would
  // give -1 and -2.
  const CentringCase cases[] = {
      {301, fullHeight - 31, false, 361, 15},
      {1, 1, true, 0, 0},
      {3, 3, true, -1, -1},
  };
  for (const CentringCase& c : cases) {
    int width = c.wider ? fullWidth + c.width : c.width;
    int height = c.wider ? fullHeight + c.height : c.height;
    SplashScreenWindow splash;
    HWND window = splash.createFromFile(bitmap("centred.bmp", width, height).c_str(), false);
    ASSERT_NE(window, nullptr) << width << " x " << height;
    RECT rect = windowRect(window);
    EXPECT_EQ(rect.left, c.x) << width << " x " << height;
    EXPECT_EQ(rect.top, c.y) << width << " x " << height;
    EXPECT_EQ(rect.right - rect.left, width);
    EXPECT_EQ(rect.bottom - rect.top, height);
  }
}

TEST_F(SplashScreenWindowTest, PaintsTheWholeBitmapAndErasesNothing) {
  SplashScreenWindow splash;
  HWND window = splash.createFromFile(bitmap("painted.bmp", 57, 33).c_str(), false);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  serveMessages();
  EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "a paint is still pending";

  RECT rect = windowRect(window);
  std::string shown;
  ASSERT_TRUE(readScreenRgb(rect, &shown));
  EXPECT_TRUE(shown == patternRgb(57, 33)) << "the screen does not show the bitmap";

  // The background brush would paint the whole DC; the window leaves it be.
  ScopedCreateDc memory(CreateCompatibleDC(nullptr));
  // A new memory DC holds a monochrome bitmap of one pixel, which could not keep the colour set at
  // (1, 1).
  ScopedBitmap canvas(CreateBitmap(4, 4, 1, 32, nullptr));
  ScopedSelectObject select(memory.get(), canvas.get());
  SetPixel(memory.get(), 1, 1, RGB(12, 34, 56));
  // An answer of 1 tells Windows that the background is dealt with. The pixel is read afterwards
  // because the answer alone would not show whether something was painted.
  EXPECT_EQ(SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory.get()), 0), 1);
  EXPECT_EQ(GetPixel(memory.get(), 1, 1), RGB(12, 34, 56));
}

TEST_F(SplashScreenWindowTest, MakesNoWindowForAFileThatIsNoBitmap) {
  folder_.write("text.bmp", "this is not a bitmap\r\n");
  // A valid picture with the right extension but PNG content: the refusal depends on what the file
  // holds.
  folder_.write("picture.bmp", encodePng(20, 20, patternRgb(20, 20)));
  std::string locked = bitmap("locked.bmp", 20, 20);
  // Share mode 0 makes other attempts to open the file fail for as long as this handle is open, so
  // it is closed only after the loop.
  HANDLE lock = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  const std::string paths[] = {folder_.file("missing.bmp"), folder_.file("text.bmp"),
                               folder_.file("picture.bmp"), locked, folder_.path()};
  int windows = windowCount();
  for (const std::string& path : paths) {
    SplashScreenWindow splash;
    EXPECT_EQ(splash.createFromFile(path.c_str(), true), nullptr) << path;
    EXPECT_EQ(splash.handle(), nullptr);
    EXPECT_EQ(windowCount(), windows) << path;
  }
  CloseHandle(lock);
}

// The launcher never changes its current directory: a relative path names a
// file there, not beside the executable.
TEST_F(SplashScreenWindowTest, TakesARelativePathFromTheCurrentDirectory) {
  std::string besideExe = buildFilePath("tests/splash/");
  ASSERT_TRUE(writeFile(besideExe + "only_beside.bmp", patternBitmapFile(11, 12)));
  // The two files of this name differ in size, so a window of 21 x 22 proves that the current
  // directory's was loaded. The file that lies only beside the executable shows that there is no
  // second place to look.
  ASSERT_TRUE(writeFile(besideExe + "in_both.bmp", patternBitmapFile(13, 14)));
  bitmap("in_both.bmp", 21, 22);
  char previous[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(folder_.path().c_str()));

  SplashScreenWindow fromCurrent;
  HWND window = fromCurrent.createFromFile("in_both.bmp", false);
  SplashScreenWindow notBeside;
  HWND none = notBeside.createFromFile("only_beside.bmp", false);

  // Everything is put back before the first ASSERT on the results: a failed ASSERT returns at once
  // and would leave the process in the temporary folder and the files beside the executable.
  SetCurrentDirectoryA(previous);
  DeleteFileA((besideExe + "only_beside.bmp").c_str());
  DeleteFileA((besideExe + "in_both.bmp").c_str());
  ASSERT_NE(window, nullptr);
  RECT rect = windowRect(window);
  EXPECT_EQ(rect.right - rect.left, 21);
  EXPECT_EQ(rect.bottom - rect.top, 22);
  EXPECT_EQ(none, nullptr);
}

TEST_F(SplashScreenWindowTest, ReleasesItsBitmapsAndPaintingObjects) {
  int baseline = gdiObjectCount();
  {
    // Proves that the counter notices a single new bitmap. If it did not, the comparison at the
    // end would pass whatever leaked.
    ScopedBitmap probe(CreateBitmap(2, 2, 1, 32, nullptr));
    ASSERT_EQ(gdiObjectCount(), baseline + 1) << "the GDI objects are not counted";
  }
  std::string first = bitmap("first.bmp", 30, 20);
  std::string second = bitmap("second.bmp", 25, 15);
  auto showAndReplace = [&] {
    SplashScreenWindow splash;
    HWND window = splash.createFromFile(first.c_str(), false);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    // Sends the pending WM_PAINT straight away, so the painting objects are in use before the
    // window is destroyed.
    UpdateWindow(window);
    ASSERT_TRUE(splash.destroyWindow());
    // Loading another file replaces the bitmap held.
    window = splash.createFromFile(second.c_str(), false);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    // The second file's width, not the 30 of the first.
    RECT rect = windowRect(window);
    EXPECT_EQ(rect.right - rect.left, 25);
  };
  // The first run makes what GDI keeps for the process (stock objects, caches).
  showAndReplace();
  serveMessages();
  int before = gdiObjectCount();
  showAndReplace();
  serveMessages();
  EXPECT_EQ(gdiObjectCount(), before);
}

}  // namespace
