#ifndef PELLWORTH_CHECK_OTHER_VIEW_CHECK_H_
#define PELLWORTH_CHECK_OTHER_VIEW_CHECK_H_

#include "check/check_report.h"
#include "common/java_version.h"

// When the launch found no runtime: a runtime in the range that the other
// registry view holds (registered, or left by an installer), noted
// (otherRegistryView) with the launcher of the bitness that would see it.
// `launcherMachine` is the launcher's, whose view it reads.
void noteOtherRegistryView(unsigned short launcherMachine, const JavaVersion& minimum,
                           const JavaVersion& maximum, CheckReport* report);

#endif  // PELLWORTH_CHECK_OTHER_VIEW_CHECK_H_
