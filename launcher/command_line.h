#ifndef PELLWORTH_LAUNCHER_COMMAND_LINE_H_
#define PELLWORTH_LAUNCHER_COMMAND_LINE_H_

#include "base/string_list.h"

// Appends the process's arguments (GetCommandLineA, through splitCommandLine)
// to `arguments`. False only when memory ran short: some are then missing.
bool parseCommandLine(StringList* arguments);

// True when "-nosplash" or "/nosplash" is an element.
bool isSplashSuppressed(const StringList& arguments);

#endif  // PELLWORTH_LAUNCHER_COMMAND_LINE_H_
