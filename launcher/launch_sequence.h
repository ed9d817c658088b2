#ifndef PELLWORTH_LAUNCHER_LAUNCH_SEQUENCE_H_
#define PELLWORTH_LAUNCHER_LAUNCH_SEQUENCE_H_

#include <windows.h>

#include "launcher/launch_context.h"

// The context of a run whose destruction is the whole clean-up: the splash
// window (so that it is gone while the VM waits for the Java program), then
// the VM, then the context's own members.
struct ScopedLaunchContext : LaunchContext {
  ScopedLaunchContext() = default;
  ~ScopedLaunchContext();
};

// Thread locale, COM, common controls and the module object. False after
// showing its (ownerless) message.
bool initializeApplication(HINSTANCE instance);

// Command line, splash screen, launch settings, runtime and VM library: true
// when `context` holds all that the VM needs. False after the failing stage
// has reported (or, where it reports nothing, silently).
bool prepareLaunch(LaunchContext& context);

// Loads the VM library, creates the VM and runs main: 0 or -1.
int runJavaApplication(LaunchContext& context);

// The whole run, as WinMain does it: the exit code.
int runLauncher(HINSTANCE instance);

#endif  // PELLWORTH_LAUNCHER_LAUNCH_SEQUENCE_H_
