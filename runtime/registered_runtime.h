#ifndef PELLWORTH_RUNTIME_REGISTERED_RUNTIME_H_
#define PELLWORTH_RUNTIME_REGISTERED_RUNTIME_H_

#include "base/ansi_string.h"
#include "launcher/launch_context.h"

// The home of the highest runtime registered under HKLM inside the context's
// version range, ending in a backslash. False, `runtimeHome` untouched, when
// none qualifies or its home cannot be read.
bool findRegisteredRuntime(const LaunchContext& context, AnsiString* runtimeHome);

#endif  // PELLWORTH_RUNTIME_REGISTERED_RUNTIME_H_
