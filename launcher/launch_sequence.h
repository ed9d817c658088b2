#ifndef PELLWORTH_LAUNCHER_LAUNCH_SEQUENCE_H_
#define PELLWORTH_LAUNCHER_LAUNCH_SEQUENCE_H_

#include <windows.h>

#include "common/launch_context.h"
#include "common/error_report.h"
#include "common/launch_failure.h"
#include "launcher/launch_host.h"

// The context of a run whose destruction is the whole clean-up: the splash
// window (so that it is gone while the VM waits for the Java program), then
// the VM, then the context's own members.
struct ScopedLaunchContext : LaunchContext {
  ScopedLaunchContext() = default;
  ~ScopedLaunchContext();
};

// Thread locale, COM, common controls (from System32 or side by side only)
// and the module object: kComInitialize or kModuleInitialize when one of them
// fails.
LaunchFailure initializeApplication(HINSTANCE instance);

// Creates the VM from a planned context and runs main.
LaunchFailure runJavaApplication(LaunchContext& context);

// The whole run, as an entry point does it: the plan through `host`, the VM
// and main, the one report of the failure that ended it through `report`,
// the clean-up; the exit code. The windowed launcher and its console twin
// differ only in the host and the reporter that their entry points pass.
int runLauncher(HINSTANCE instance, LaunchHost& host, FailureReporter report);

#endif  // PELLWORTH_LAUNCHER_LAUNCH_SEQUENCE_H_
