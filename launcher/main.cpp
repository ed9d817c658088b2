#include <windows.h>

#include "base/dll_search.h"
#include "launcher/launch_sequence.h"
#include "launcher/process_host.h"

// The windowed launcher: the splash, and each failure in a message box.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  limitDllSearch();
  ProcessHost host(ProcessHost::kWithSplash);
  return runLauncher(instance, host, reportFailure);
}
