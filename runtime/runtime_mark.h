#ifndef PELLWORTH_RUNTIME_RUNTIME_MARK_H_
#define PELLWORTH_RUNTIME_RUNTIME_MARK_H_

#include "common/launch_observer.h"

// Whether `home` (ending in a backslash) followed by the runtime's mark
// (bin\java.dll) exists, in `present`; the probe told as `step`'s. False when
// memory for the path ran short: then nobody knows.
bool probeRuntimeMark(const char* home, LaunchStep step, LaunchObserver* observer, bool* present);

#endif  // PELLWORTH_RUNTIME_RUNTIME_MARK_H_
