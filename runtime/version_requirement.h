#ifndef PELLWORTH_RUNTIME_VERSION_REQUIREMENT_H_
#define PELLWORTH_RUNTIME_VERSION_REQUIREMENT_H_

#include "base/ansi_string.h"
#include "common/java_version.h"

// The phrase that names the acceptable versions ("minimum 1.4", ...); empty
// when memory for it ran short.
AnsiString describeVersionRequirement(const JavaVersion& minimum, const JavaVersion& maximum);

#endif  // PELLWORTH_RUNTIME_VERSION_REQUIREMENT_H_
