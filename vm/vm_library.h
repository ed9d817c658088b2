#ifndef PELLWORTH_VM_VM_LIBRARY_H_
#define PELLWORTH_VM_VM_LIBRARY_H_

#include "launcher/ansi_string.h"
#include "launcher/launch_context.h"

// Loads vmLibraryPath and finds its two invocation entry points. False after
// reporting the failure.
bool loadVmLibrary(LaunchContext& context);

// The runtime's bin folder of a VM library path <home>bin\<variant>\jvm.dll:
// the text up to and including its second-to-last backslash. Empty when the
// path has fewer than two backslashes.
AnsiString runtimeBinFolderOf(const char* vmLibraryPath);

#endif  // PELLWORTH_VM_VM_LIBRARY_H_
