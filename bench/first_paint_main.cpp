// The windowed launcher once more, for make bench alone (the shipped exe is
// launcher/main.cpp): the same sequence on the same host, but the process ends
// as soon as the splash's first WM_PAINT has drawn its bitmap. showSplash
// returns after UpdateWindow, which paints at once.
//   exit code 0: the splash is shown and painted; 3: no splash was shown
//   (the launch would have gone on without one); 4: it was not painted.
#include <windows.h>

#include "launcher/launch_sequence.h"
#include "launcher/process_host.h"

namespace {

class FirstPaintHost final : public LaunchHost {
 public:
  bool readArguments(StringList* arguments) override { return host_.readArguments(arguments); }
  LaunchFailure readModulePath(AnsiString* path) override { return host_.readModulePath(path); }
  bool readEnvironmentVariable(const char* name, AnsiString* value, bool* set) override {
    return host_.readEnvironmentVariable(name, value, set);
  }
  REGSAM registryView() override { return host_.registryView(); }
  unsigned short launcherMachine() override { return host_.launcherMachine(); }
  bool wantsSplash() override { return host_.wantsSplash(); }
  SplashScreenWindow* showSplash(const char* bitmapPath, bool shadow, HWND* window) override {
    host_.showSplash(bitmapPath, shadow, window);
    if (!*window)
      ExitProcess(3);
    // Nothing left to paint: the first WM_PAINT has drawn the whole window.
    ExitProcess(GetUpdateRect(*window, nullptr, FALSE) ? 4 : 0);
  }
  LaunchFailure loadVmLibrary(const char*, CreateJavaVmFunction*,
                              GetDefaultJavaVmInitArgsFunction*) override {
    ExitProcess(3);
  }

 private:
  ProcessHost host_{ProcessHost::kWithSplash};
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  FirstPaintHost host;
  return runLauncher(instance, host, reportFailure);
}
