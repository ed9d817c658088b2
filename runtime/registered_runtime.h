#ifndef PELLWORTH_RUNTIME_REGISTERED_RUNTIME_H_
#define PELLWORTH_RUNTIME_REGISTERED_RUNTIME_H_

#include <windows.h>

#include "base/ansi_string.h"
#include "common/java_version.h"
#include "common/launch_observer.h"

// Under HKEY_LOCAL_MACHINE: one subkey per registered runtime, named by its
// version, with the value "JavaHome".
extern const char kRegisteredRuntimesKey[];
extern const char kJavaHomeValue[];

// The home of the highest runtime registered under HKLM inside [minimum,
// maximum] (the first of equal ones), ending in a backslash, read in the
// registry `view` (kOwnRegistryView for the launcher itself). Only that one
// runtime's home is read: when it cannot be, none is found. False,
// `runtimeHome` untouched, when none is found.
bool findRegisteredRuntime(REGSAM view, const JavaVersion& minimum, const JavaVersion& maximum,
                           LaunchObserver* observer, AnsiString* runtimeHome);

// The same lookup, telling apart the two ways of finding nothing: no runtime
// in the range (others may be looked for), or one chosen whose home could
// not be read, or a list of them that memory ran short for (the lookup ends:
// nothing else may be taken in its place).
enum class RegisteredLookup { kFound, kNone, kEnded };
RegisteredLookup lookUpRegisteredRuntime(REGSAM view, const JavaVersion& minimum,
                                         const JavaVersion& maximum, LaunchObserver* observer,
                                         AnsiString* runtimeHome);

#endif  // PELLWORTH_RUNTIME_REGISTERED_RUNTIME_H_
