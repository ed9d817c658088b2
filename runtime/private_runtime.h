#ifndef PELLWORTH_RUNTIME_PRIVATE_RUNTIME_H_
#define PELLWORTH_RUNTIME_PRIVATE_RUNTIME_H_

#include "base/ansi_string.h"
#include "common/launch_failure.h"
#include "common/launch_observer.h"

// The launcher's folder itself, then its jre\ subfolder, when it holds
// bin\java.dll: that folder into `runtimeHome`, which is left unchanged when
// neither does. A failure when memory ran short: a runtime passed over for
// that would let the registry choose another one.
LaunchFailure findPrivateRuntime(const char* launcherFolder, LaunchObserver* observer,
                                 AnsiString* runtimeHome);

#endif  // PELLWORTH_RUNTIME_PRIVATE_RUNTIME_H_
