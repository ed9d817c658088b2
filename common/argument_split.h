#ifndef PELLWORTH_COMMON_ARGUMENT_SPLIT_H_
#define PELLWORTH_COMMON_ARGUMENT_SPLIT_H_

#include "base/string_list.h"

// Appends the tokens of `text`: only spaces separate, a double quote opens a
// token that runs to the next one, a backslash is an ordinary character.
// False when memory ran short: the list then lacks tokens, and must not be used.
bool splitArguments(const char* text, StringList* list);

// Appends the arguments of a whole command line: trimmed of white space,
// split, the program's own path dropped. False when memory ran short.
bool splitCommandLine(const char* commandLine, StringList* arguments);

// True when "-nosplash" or "/nosplash" is an element, written exactly so.
bool isSplashSuppressed(const StringList& arguments);

#endif  // PELLWORTH_COMMON_ARGUMENT_SPLIT_H_
