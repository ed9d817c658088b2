#ifndef PELLWORTH_LAUNCHER_LAUNCH_SEQUENCE_H_
#define PELLWORTH_LAUNCHER_LAUNCH_SEQUENCE_H_

#include <windows.h>

#include "common/launch_context.h"
#include "common/launch_failure.h"

// The context of a run whose destruction is the whole clean-up: the splash
// window (so that it is gone while the VM waits for the Java program), then
// the VM, then the context's own members.
struct ScopedLaunchContext : LaunchContext {
  ScopedLaunchContext() = default;
  ~ScopedLaunchContext();
};

// Thread locale, COM, common controls and the module object: message 1 or 2
// when one of them fails.
LaunchFailure initializeApplication(HINSTANCE instance);

// Creates the VM from a planned context and runs main.
LaunchFailure runJavaApplication(LaunchContext& context);

// The whole run, as WinMain does it: the plan, the VM and main, the one
// report of the failure that ended it, the clean-up; the exit code.
int runLauncher(HINSTANCE instance);

#endif  // PELLWORTH_LAUNCHER_LAUNCH_SEQUENCE_H_
