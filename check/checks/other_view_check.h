#ifndef PELLWORTH_CHECK_OTHER_VIEW_CHECK_H_
#define PELLWORTH_CHECK_OTHER_VIEW_CHECK_H_

#include <string>

#include "check/report/findings.h"
#include "common/java_version.h"

// When the launch found no runtime: a runtime in the range that the other
// registry view holds (registered, or left by an installer), noted
// (otherRegistryView) with the launcher of the bitness that would see it.
// `launcherMachine` is the launcher's, whose view it reads; `runtimeHome` is
// what the launch found ("" for none).
void noteOtherRegistryView(unsigned short launcherMachine, const std::string& runtimeHome,
                           const JavaVersion& minimum, const JavaVersion& maximum,
                           Findings* findings);

#endif  // PELLWORTH_CHECK_OTHER_VIEW_CHECK_H_
