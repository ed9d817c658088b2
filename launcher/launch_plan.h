#ifndef PELLWORTH_LAUNCHER_LAUNCH_PLAN_H_
#define PELLWORTH_LAUNCHER_LAUNCH_PLAN_H_

#include "common/launch_context.h"
#include "common/launch_failure.h"
#include "common/launch_observer.h"
#include "launcher/launch_host.h"

// The launch up to the VM, in its one order: command line, splash screen,
// launch settings, runtime, VM library chosen and loaded. Fills `context`
// with all that the VM needs and returns no failure, or returns the first
// failure at once, unreported: the caller reports it. `observer` (may be
// null) is told each step's facts as they are found.
LaunchFailure planLaunch(LaunchHost& host, LaunchObserver* observer, LaunchContext& context);

#endif  // PELLWORTH_LAUNCHER_LAUNCH_PLAN_H_
