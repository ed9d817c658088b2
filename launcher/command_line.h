#ifndef PELLWORTH_LAUNCHER_COMMAND_LINE_H_
#define PELLWORTH_LAUNCHER_COMMAND_LINE_H_

#include "launcher/string_list.h"

// Appends the process's arguments (GetCommandLineA, trimmed, split, the
// program's own path dropped) to `arguments`.
void parseCommandLine(StringList* arguments);

// Appends the tokens of `text`: only spaces separate, a double quote opens a
// token that runs to the next one, a backslash is an ordinary character.
void splitArguments(const char* text, StringList* list);

// The command-line part of parseCommandLine, for a given command line.
void splitCommandLine(const char* commandLine, StringList* arguments);

// True when "-nosplash" or "/nosplash" is an element.
bool isSplashSuppressed(const StringList& arguments);

#endif  // PELLWORTH_LAUNCHER_COMMAND_LINE_H_
