#include "launcher/command_line.h"

#include <windows.h>

#include "launcher/argument_split.h"

void parseCommandLine(StringList* arguments) {
  splitCommandLine(GetCommandLineA(), arguments);
}

bool isSplashSuppressed(const StringList& arguments) {
  return arguments.find("-nosplash") >= 0 || arguments.find("/nosplash") >= 0;
}
