#ifndef PELLWORTH_CHECK_CHECKS_DPI_AWARENESS_CHECK_H_
#define PELLWORTH_CHECK_CHECKS_DPI_AWARENESS_CHECK_H_

#include <string>

#include "check/record/launcher_facts.h"
#include "check/report/findings.h"

// A note when the launcher's DPI awareness does not suit the runtime's Java,
// when its release file tells the version (`release`).
void checkDpiAwareness(const LauncherFacts& launcher, const std::string& release,
                       Findings* findings);

#endif  // PELLWORTH_CHECK_CHECKS_DPI_AWARENESS_CHECK_H_
