#ifndef PELLWORTH_VM_VM_LIBRARY_H_
#define PELLWORTH_VM_VM_LIBRARY_H_

#include "common/launch_context.h"
#include "common/launch_failure.h"

// Loads the VM library at `path` (never to be freed) and finds its two
// invocation entry points. kVmLibraryLoad, kCreateJavaVmMissing or
// kDefaultInitArgsMissing when that fails.
LaunchFailure loadVmLibrary(const char* path, CreateJavaVmFunction* createJavaVm,
                            GetDefaultJavaVmInitArgsFunction* getDefaultJavaVmInitArgs);

// The failures of loadVmLibrary, for a program that foresees them: the
// library not loaded with the loader's error, or an entry point missing
// with GetProcAddress's.
LaunchFailure vmLibraryNotLoaded(const char* path, unsigned long error);
LaunchFailure createJavaVmNotExported(unsigned long error);
LaunchFailure defaultInitArgsNotExported(unsigned long error);

#endif  // PELLWORTH_VM_VM_LIBRARY_H_
