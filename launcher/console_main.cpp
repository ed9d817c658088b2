#include <windows.h>

#include "base/dll_search.h"
#include "launcher/launch_sequence.h"
#include "launcher/process_host.h"

// The console twin, a console-subsystem exe: the same start-up and launch,
// without a splash, each failure written to standard error. The C runtime's
// start-up is the windowed launcher's; main takes none of its arguments
// (the launch splits the command line itself).
int main() {
  limitDllSearch();
  ProcessHost host(ProcessHost::kWithoutSplash);
  return runLauncher(GetModuleHandleA(nullptr), host, writeFailure);
}
