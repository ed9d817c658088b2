#ifndef PELLWORTH_CHECK_OTHER_VIEW_CHECK_H_
#define PELLWORTH_CHECK_OTHER_VIEW_CHECK_H_

#include <string>

#include "check/report/findings.h"
#include "common/java_version.h"

// When the launch found no runtime: the runtime that the plan's own lookup
// finds in the other registry view (registered, or left by an installer),
// noted (otherRegistryView) with the launcher of the bitness that would take
// it; none where that lookup ends without one.
// `launcherMachine` is the launcher's, whose view it reads; `runtimeHome` is
// what the launch found ("" for none).
void noteOtherRegistryView(unsigned short launcherMachine, const std::string& runtimeHome,
                           const JavaVersion& minimum, const JavaVersion& maximum,
                           Findings* findings);

#endif  // PELLWORTH_CHECK_OTHER_VIEW_CHECK_H_
