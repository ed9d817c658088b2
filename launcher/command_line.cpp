/*
 * Hands the process's command line to the splitter and looks for the splash switch among the
 * arguments.
 */
#include "launcher/command_line.h"

#include <windows.h>

#include "launcher/argument_split.h"

bool parseCommandLine(StringList* arguments) {
  return splitCommandLine(GetCommandLineA(), arguments);
}

bool isSplashSuppressed(const StringList& arguments) {
  return arguments.find("-nosplash") >= 0 || arguments.find("/nosplash") >= 0;
}
