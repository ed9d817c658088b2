// Splash files that are no bitmap, the smallest bitmap and one larger than
// the screen; and what a failed launch with the splash leaves behind.
#include <stdint.h>

#include <string>
#include <vector>

#include "config/launch_settings.h"
#include "launcher/launch_sequence.h"
#include "gtest/gtest.h"
#include "base/app_module.h"
#include "common/error_report.h"
#include "common/messages.h"
#include "splash/splash_screen.h"
#include "tests/hardening/launchable_settings.h"
#include "tests/splash/splash_fixtures.h"
#include "tests/support/app_folder.h"
#include "tests/support/message_box_watcher.h"

namespace {

using Strings = std::vector<std::string>;

void putLittleEndian(std::string* bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    (*bytes)[at + i] = static_cast<char>(value >> (8 * i));
}

// A 24-bit bitmap whose headers promise `width` by `height` pixels from
// `offset` on, but whose file ends after `pixelBytes` of them.
std::string truncatedBitmap(int32_t width, int32_t height, size_t pixelBytes,
                            uint32_t offset = 54) {
  std::string bytes = patternBitmapFile(2, 2).substr(0, 54);
  putLittleEndian(&bytes, 10, offset);
  putLittleEndian(&bytes, 18, static_cast<uint32_t>(width));
  putLittleEndian(&bytes, 22, static_cast<uint32_t>(height));
  return bytes + std::string(pixelBytes, '\x7F');
}

struct SplashFileCase {
  const char* name;
  std::string bytes;
  bool folder;          // a folder of that name instead of a file
  const char* visible;  // "1", "0", or null when either is right
};

// Whatever the file holds, the launch goes on, with or without a splash.
void expectTheLaunchGoesOn(const SplashFileCase& c) {
  SCOPED_TRACE(c.name);
  AppFolder app;
  app.privateRuntime("jre\\");
  app.javaClass("app/Main", "main");
  if (c.folder)
    makeFolders(app.folder() + "splash.bmp\\");
  else
    app.write("splash.bmp", c.bytes);
  app.settings(launchableSettings() + "[Display]\r\nSplash Screen=splash.bmp\r\n");

  LaunchOutcome outcome = app.launchWith();

  EXPECT_EQ(outcome.exitCode(), 0u);
  EXPECT_EQ(outcome.boxTexts(), Strings());
  EXPECT_TRUE(outcome.log.has("returned")) << outcome.log.content();
  if (c.visible)
    EXPECT_EQ(outcome.log.first("splash").field("visible"), c.visible);
}

TEST(HardeningSplash, AnyFileGoesOnWithOrWithoutASplash) {
  const SplashFileCase cases[] = {
      {"a text file", "this is no bitmap\r\n", false, "0"},
      {"an empty file", "", false, "0"},
      {"a folder", "", true, "0"},
      {"a bitmap of 1x1", patternBitmapFile(1, 1), false, "1"},
      {"a bitmap larger than the screen", patternBitmapFile(1500, 1100), false, "1"},
      {"a size of 100000 by 100000", truncatedBitmap(100000, 100000, 64), false, nullptr},
      {"a negative width", truncatedBitmap(-40, 30, 4000), false, nullptr},
      {"only the file header", patternBitmapFile(4, 4).substr(0, 14), false, "0"},
      // Found by the campaign of whole launches: the loader faulted on it.
      {"pixels said to start inside the file header", truncatedBitmap(3, 2, 24, 8), false, "0"},
  };
  for (const SplashFileCase& c : cases)
    expectTheLaunchGoesOn(c);
}

// An interrupted copy: LoadImageA reads the pixels where the headers place
// them, and under Wine a file that ends earlier is read past its end.
TEST(HardeningSplash, BitmapsCutShortDoNotCrashTheLauncher) {
  const int stride = (400 * 3 + 3) & ~3;
  const SplashFileCase cases[] = {
      {"headers without pixels", truncatedBitmap(400, 300, 0), false, nullptr},
      {"half the pixels", truncatedBitmap(400, 300, stride * 150), false, nullptr},
      {"pixels placed beyond the end", truncatedBitmap(4, 4, 48, 1u << 24), false, nullptr},
  };
  for (const SplashFileCase& c : cases)
    expectTheLaunchGoesOn(c);
}

// GetGuiResources counts nothing under Wine; the splash tests' fixture
// counts GDI objects in Wine's handle table and windows by enumeration.
TEST(HardeningSplash, AFailedLaunchWithTheSplashGivesBackEveryGdiAndUserObject) {
  ASSERT_EQ(appModule.init(GetModuleHandleA(nullptr)), S_OK);
  TempFolder folder;
  folder.write("splash.bmp", patternBitmapFile(200, 120));
  // No class path: the launch fails with a message owned by the splash.
  folder.write("app.ini", "[Display]\r\nSplash Screen=" + folder.file("splash.bmp") + "\r\n");
  std::string settings = folder.file("app.ini");
  MessageBoxWatcher watcher;

  auto failedLaunch = [&] {
    ScopedLaunchContext context;
    showSplashOfSettings(settings.c_str(), context);
    ASSERT_NE(context.ownerWindow, nullptr);
    HWND splash = context.ownerWindow;
    // The box's own message loop serves the splash: it is painted again there.
    InvalidateRect(splash, nullptr, FALSE);
    size_t boxes = watcher.boxes().size();
    LaunchFailure failure =
        readLaunchSettings(settings.c_str(), SettingTokens(), nullptr, &context.vmOptions, &context.vmVariantOrder,
                           &context.mainClass, &context.minimumVersion, &context.maximumVersion);
    EXPECT_EQ(failure.shownMessage(), Message::kClassPathMissing);
    // Reported as the launch does: over the splash, from its window.
    reportFailure(context.ownerWindow, failure);
    ASSERT_TRUE(watcher.waitForBoxes(boxes + 1, 10000));
    SeenMessageBox box = watcher.boxes().back();
    EXPECT_EQ(box.text, messages::kClassPathMissing);
    EXPECT_EQ(box.owner, splash);
    EXPECT_FALSE(GetUpdateRect(splash, nullptr, FALSE)) << "the splash was not painted";
  };

  // The first box makes what the system keeps for the process (its font,
  // the icon, caches); only what follows is the launcher's.
  failedLaunch();
  serveMessages();
  int gdiObjects = gdiObjectCount();
  int windows = windowCount();
  ASSERT_GT(gdiObjects, 0);
  for (int i = 0; i < 3; ++i) {
    failedLaunch();
    serveMessages();
    EXPECT_EQ(gdiObjectCount(), gdiObjects) << "after launch " << i + 2;
    EXPECT_EQ(windowCount(), windows) << "after launch " << i + 2;
  }

  appModule.term();
  WNDCLASSEXA info = {sizeof(info)};
  EXPECT_FALSE(GetClassInfoExA(GetModuleHandleA(nullptr), "SplashScreenWindow", &info))
      << "the window class outlived the module";
}

}  // namespace
