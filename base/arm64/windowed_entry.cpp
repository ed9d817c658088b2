// The windowed launcher's entry point in the ARM64 build
// (base/arm64/start_up.cpp).
#include <windows.h>

#include <stdlib.h>

extern "C" void __main();

extern "C" void WinMainCRTStartup() {
  __main();
  // What follows the program's name on the command line, as a C runtime
  // hands it to WinMain.
  char* rest = GetCommandLineA();
  bool quoted = false;
  while (*rest && (quoted || (*rest != ' ' && *rest != '\t'))) {
    if (*rest == '"')
      quoted = !quoted;
    ++rest;
  }
  while (*rest == ' ' || *rest == '\t')
    ++rest;
  STARTUPINFOA startup;
  startup.cb = sizeof(startup);
  GetStartupInfoA(&startup);
  int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
  exit(WinMain(GetModuleHandleA(nullptr), nullptr, rest, show));
}
