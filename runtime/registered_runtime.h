#ifndef PELLWORTH_RUNTIME_REGISTERED_RUNTIME_H_
#define PELLWORTH_RUNTIME_REGISTERED_RUNTIME_H_

#include <windows.h>

#include "base/ansi_string.h"
#include "common/java_version.h"
#include "common/launch_failure.h"
#include "common/launch_observer.h"

// Under HKEY_LOCAL_MACHINE: one subkey per registered runtime, named by its
// version, with the value "JavaHome".
extern const char kRegisteredRuntimesKey[];
extern const char kJavaHomeValue[];

// The home of the highest runtime registered under HKLM inside [minimum,
// maximum] (the first of equal ones), ending in a backslash, read in the
// registry `view` (kOwnRegistryView for the launcher itself), into
// `runtimeHome`, which is left unchanged when none is found. `chosen` tells
// whether one in the range was chosen at all: only that one's home is read,
// and when it cannot be, none is found and no other runtime may be taken in
// its place. A failure when memory ran short for the list or the home.
LaunchFailure findRegisteredRuntime(REGSAM view, const JavaVersion& minimum,
                                    const JavaVersion& maximum, LaunchObserver* observer,
                                    AnsiString* runtimeHome, bool* chosen);

#endif  // PELLWORTH_RUNTIME_REGISTERED_RUNTIME_H_
