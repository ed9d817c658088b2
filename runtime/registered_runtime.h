#ifndef PELLWORTH_RUNTIME_REGISTERED_RUNTIME_H_
#define PELLWORTH_RUNTIME_REGISTERED_RUNTIME_H_

#include <windows.h>

#include "base/ansi_string.h"
#include "common/java_version.h"
#include "common/launch_failure.h"
#include "common/launch_observer.h"
#include "common/runtime_layout.h"

// Under HKEY_LOCAL_MACHINE: one subkey per registered runtime, named by its
// version, with the value "JavaHome".
extern const char kRegisteredRuntimesKey[];
extern const char kJavaHomeValue[];

// What a lookup of registered runtimes takes: the registry view
// (kOwnRegistryView for the launcher itself), the launcher's machine, the
// order of its VM libraries, and the range.
struct RegisteredRuntimeSearch {
  REGSAM view;
  unsigned short machine;
  VmVariantOrder order;
  const JavaVersion& minimum;
  const JavaVersion& maximum;
};

// The home of the highest runtime registered under HKLM inside [minimum,
// maximum] (the first of equal ones), ending in a backslash, into
// `runtimeHome`, which is left unchanged when none is found. One whose VM
// library (in `order`) is built for another machine is passed over for the
// next lower one: the 64-bit view of an ARM64 Windows holds x64 and ARM64
// runtimes side by side. `chosen` tells whether one in the range was chosen
// at all (not when every one was passed over): when its home cannot be read,
// none is found and no other runtime may be taken in its place. A failure when memory ran short for the list,
// a home or a library's path.
LaunchFailure findRegisteredRuntime(const RegisteredRuntimeSearch& search,
                                    LaunchObserver* observer, AnsiString* runtimeHome,
                                    bool* chosen);

#endif  // PELLWORTH_RUNTIME_REGISTERED_RUNTIME_H_
