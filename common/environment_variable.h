#ifndef PELLWORTH_COMMON_ENVIRONMENT_VARIABLE_H_
#define PELLWORTH_COMMON_ENVIRONMENT_VARIABLE_H_

#include "base/ansi_string.h"
#include "common/setting_expansion.h"

// The environment variable `name` of this process in the ANSI code page
// (GetEnvironmentVariableA), of any length, and in `set` whether it is set
// (also when empty: `value` is then ""). False when memory ran short, with
// `value` unchanged.
bool readEnvironmentVariable(const char* name, AnsiString* value, bool* set);

#endif  // PELLWORTH_COMMON_ENVIRONMENT_VARIABLE_H_
