#ifndef PELLWORTH_RUNTIME_VM_LIBRARY_CHOICE_H_
#define PELLWORTH_RUNTIME_VM_LIBRARY_CHOICE_H_

#include "base/ansi_string.h"
#include "common/launch_observer.h"

// The first of bin\client, bin\server, bin\classic and bin\hotspot jvm.dll
// present under `runtimeHome` into `library` ("" when none is), its probes
// told as `step`'s. False when memory for a path ran short: never a later
// one in place of one that could not be looked at.
bool chooseVmLibrary(const char* runtimeHome, LaunchStep step, LaunchObserver* observer,
                     AnsiString* library);

#endif  // PELLWORTH_RUNTIME_VM_LIBRARY_CHOICE_H_
