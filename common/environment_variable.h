#ifndef PELLWORTH_COMMON_ENVIRONMENT_VARIABLE_H_
#define PELLWORTH_COMMON_ENVIRONMENT_VARIABLE_H_

#include "base/ansi_string.h"
#include "common/setting_expansion.h"

// The environment variable `name` of this process in the ANSI code page
// (GetEnvironmentVariableA), of any length: kSet with its value, also an
// empty one; kNotSet; kNoMemory with `value` unchanged.
VariableRead readEnvironmentVariable(const char* name, AnsiString* value);

#endif  // PELLWORTH_COMMON_ENVIRONMENT_VARIABLE_H_
