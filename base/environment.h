#ifndef PELLWORTH_BASE_ENVIRONMENT_H_
#define PELLWORTH_BASE_ENVIRONMENT_H_

#include "base/ansi_string.h"

// The value of the process's environment variable `name`, in the ANSI code
// page, into `value`: empty when it is not set or empty. False only when
// memory for it ran short (`value` is then empty too).
bool readEnvironmentVariable(const char* name, AnsiString* value);

#endif  // PELLWORTH_BASE_ENVIRONMENT_H_
