#ifndef PELLWORTH_LAUNCHER_LAUNCH_PLAN_H_
#define PELLWORTH_LAUNCHER_LAUNCH_PLAN_H_

#include "common/launch_context.h"
#include "common/launch_failure.h"
#include "common/launch_observer.h"
#include "common/runtime_layout.h"
#include "launcher/launch_host.h"

// The launch up to the VM, in its one order: command line, splash screen,
// launch settings, runtime, VM library chosen and loaded. Fills `context`
// with all that the VM needs and returns no failure, or returns the first
// failure at once, unreported: the caller reports it. `observer` (may be
// null) is told each step's facts as they are found.
LaunchFailure planLaunch(LaunchHost& host, LaunchObserver* observer, LaunchContext& context);

// The runtime that a launch takes, with where it came from; `source` is only
// set once a home is known (kNone with no home, or with a failure).
struct [[nodiscard]] RuntimeLookup {
  LaunchFailure failure;
  AnsiString home;  // "" for none
  RuntimeSource source = RuntimeSource::kNone;
};

// The lookup of the plan, in its order: a private runtime is taken whatever
// its version, from `launcherFolder` ("" looks for none); a registered one
// only from inside the range, and only when there is no private one; an
// installed one only when no registered one is in the range. The host gives
// the registry view, the machine and the environment; `variantOrder` is the
// order in which a registered runtime's VM libraries are looked at.
RuntimeLookup findRuntime(LaunchHost& host, LaunchObserver* observer, const char* launcherFolder,
                          VmVariantOrder variantOrder, const JavaVersion& minimum,
                          const JavaVersion& maximum);

#endif  // PELLWORTH_LAUNCHER_LAUNCH_PLAN_H_
