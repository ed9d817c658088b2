#ifndef PELLWORTH_RUNTIME_REGISTERED_RUNTIME_H_
#define PELLWORTH_RUNTIME_REGISTERED_RUNTIME_H_

#include <windows.h>

#include "base/ansi_string.h"
#include "base/string_list.h"
#include "launcher/launch_context.h"
#include "runtime/java_version.h"
#include "runtime/registry_key.h"

// Under HKEY_LOCAL_MACHINE: one subkey per registered runtime, named by its
// version, with the value "JavaHome".
extern const char kRegisteredRuntimesKey[];
extern const char kJavaHomeValue[];

// The home of the highest runtime registered under HKLM inside the context's
// version range, ending in a backslash, read in the registry `view`
// (kOwnRegistryView for the launcher itself). False, `runtimeHome`
// untouched, when none qualifies or its home cannot be read.
bool findRegisteredRuntime(const LaunchContext& context, REGSAM view, AnsiString* runtimeHome);

// The pieces of that lookup, for telling it step by step.

// The registered runtimes' key names, in the registry's order.
StringList listRegisteredRuntimes(REGSAM view);

// Whether a name's version can be chosen at all: inside [minimum, maximum]
// and above 0.0.0.0.
bool isEligibleRuntimeVersion(const JavaVersion& version, const JavaVersion& minimum,
                              const JavaVersion& maximum);

// The version of a runtime's key name (components it does not give are 0).
JavaVersion registeredRuntimeVersion(const char* name);

// Index of the name that findRegisteredRuntime takes: the highest eligible
// one, the first of equal ones; -1 when none qualifies.
int chooseRegisteredRuntime(const StringList& names, const JavaVersion& minimum,
                            const JavaVersion& maximum);

// The "JavaHome" of the runtime key `name`, with a backslash appended when it
// lacks one. False, `home` untouched, when it cannot be read.
bool readRegisteredRuntimeHome(const char* name, REGSAM view, AnsiString* home);

#endif  // PELLWORTH_RUNTIME_REGISTERED_RUNTIME_H_
