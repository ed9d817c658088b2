// Counts the GetPrivateProfileStringA calls that reading settings takes.
//   settings_reads.exe FOLDER
// writes its settings files into FOLDER (which must exist). Two counts:
//  - one value of n bytes, read through readSettingThroughForTesting with a counting
//    reader: the buffer doubles from 256 bytes, so the calls grow with
//    log2(n), and are compared with 1 + ceil(log2((n + 2) / 256));
//  - a whole launch's reading (the splash settings, then the launch
//    settings) with a 1 MiB class path, counted at the import slot through
//    which the launcher's code calls the function.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "config/launch_settings.h"
#include "common/settings_file.h"
#include "base/app_module.h"
#include "common/launch_context.h"
#include "config/display_settings.h"
#include "splash/splash_screen.h"

// The import address table entry of GetPrivateProfileStringA in this exe;
// 32-bit names carry the underscore and the __stdcall argument size.
#if defined(_WIN64)
extern "C" ProfileStringReader profileStringSlot asm("__imp_GetPrivateProfileStringA");
#else
extern "C" ProfileStringReader profileStringSlot asm("__imp__GetPrivateProfileStringA@24");
#endif

namespace {

int calls = 0;
ProfileStringReader realReader = nullptr;

DWORD WINAPI countingReader(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size,
                            LPCSTR file) {
  ++calls;
  return realReader(section, key, fallback, buffer, size, file);
}

bool writeText(const std::string& path, const std::string& text) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
            written == text.size();
  CloseHandle(file);
  return ok;
}

// A class path of exactly `length` bytes: jar names separated by semicolons.
std::string classPathOf(size_t length) {
  std::string path;
  for (int i = 0; path.size() < length; ++i)
    path += "lib\\part" + std::to_string(i) + ".jar;";
  path.resize(length);
  if (path.back() == ';' || path.back() == ' ')
    path.back() = 'x';
  return path;
}

std::string settingsWith(const std::string& classPath) {
  return "[Class Path]\r\nClass Path=" + classPath +
         "\r\n\r\n[Java Runtime Environment]\r\n"
         "Virtual Machine Parameters=-Xmx256m -Dapp.mode=full\r\n"
         "Main Class=app.tools.Main\r\nMinimum Version=1.4\r\nMaximum Version=any\r\n\r\n"
         "[Display]\r\nSplash Screen=missing-splash.bmp\r\nSplash Screen Shadow=true\r\n";
}

int expectedCalls(size_t length) {
  return 1 + static_cast<int>(std::ceil(std::log2((length + 2) / 256.0)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2)
    return 2;
  std::string file = std::string(argv[1]) + "\\settings_reads.ini";
  realReader = profileStringSlot;

  bool allAsExpected = true;
  const size_t lengths[] = {254, 255, 1000, 65536, 1048576};
  for (size_t length : lengths) {
    std::string classPath = classPathOf(length);
    if (!writeText(file, settingsWith(classPath)))
      return 3;
    AnsiString value;
    calls = 0;
    readSettingThroughForTesting(countingReader, file.c_str(), "Class Path", "Class Path", &value);
    bool intact = value.length() == static_cast<int>(length) && classPath == value.c_str();
    int expected = expectedCalls(length);
    allAsExpected = allAsExpected && intact && calls == expected;
    std::printf("  value of %7zu bytes: %2d calls against the bound %2d, ratio %.2f%s\n", length,
                calls, expected, static_cast<double>(calls) / expected,
                intact ? "" : " (VALUE NOT READ INTACT)");
  }

  // The whole launch's reading, counted where the launcher's code calls.
  DWORD oldProtection = 0;
  if (!VirtualProtect(&profileStringSlot, sizeof(profileStringSlot), PAGE_READWRITE,
                      &oldProtection))
    return 4;
  profileStringSlot = countingReader;
  appModule.init(GetModuleHandleA(nullptr));
  calls = 0;
  bool settingsRead;
  {
    // As the launch reads them: the splash settings, the bitmap shown when
    // one is named, then the launch settings.
    LaunchContext context;
    AnsiString bitmapPath;
    bool shadow = false;
    readSplashSettings(file.c_str(), SettingTokens(), nullptr, &bitmapPath, &shadow);
    if (!bitmapPath.empty())
      context.splashWindow = showSplashScreen(bitmapPath.c_str(), shadow, &context.ownerWindow);
    LaunchFailure failure =
        readLaunchSettings(file.c_str(), SettingTokens(), nullptr, &context.vmOptions,
                           &context.mainClass, &context.minimumVersion, &context.maximumVersion);
    settingsRead = !failure.failed() && context.vmOptions.count() == 3 &&
                   context.vmOptions.at(0).length() == 18 + 1048576;
    destroySplashScreen(context.splashWindow);
  }
  appModule.term();
  profileStringSlot = realReader;
  int perKey = 7 - 1;  // seven keys, each read once but the class path
  std::printf("  a launch with a 1 MiB class path: %d calls against %d (the class path's bound "
              "plus one for each of the six other keys), ratio %.2f%s\n",
              calls, expectedCalls(1048576) + perKey,
              static_cast<double>(calls) / (expectedCalls(1048576) + perKey),
              settingsRead ? "" : " (SETTINGS NOT READ INTACT)");
  DeleteFileA(file.c_str());
  return allAsExpected && settingsRead ? 0 : 1;
}
