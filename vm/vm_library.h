#ifndef PELLWORTH_VM_VM_LIBRARY_H_
#define PELLWORTH_VM_VM_LIBRARY_H_

#include "base/ansi_string.h"
#include "launcher/launch_context.h"

// Loads vmLibraryPath and finds its two invocation entry points. False after
// reporting the failure.
bool loadVmLibrary(LaunchContext& context);

#endif  // PELLWORTH_VM_VM_LIBRARY_H_
