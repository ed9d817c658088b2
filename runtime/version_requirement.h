#ifndef PELLWORTH_RUNTIME_VERSION_REQUIREMENT_H_
#define PELLWORTH_RUNTIME_VERSION_REQUIREMENT_H_

#include "base/ansi_string.h"
#include "launcher/launch_context.h"

// The phrase that names the acceptable versions ("minimum 1.4", ...).
AnsiString describeVersionRequirement(const LaunchContext& context);

#endif  // PELLWORTH_RUNTIME_VERSION_REQUIREMENT_H_
