#ifndef PELLWORTH_CHECK_RUNTIME_STORY_H_
#define PELLWORTH_CHECK_RUNTIME_STORY_H_

#include <string>

#include "check/record/plan_record.h"

// Why the plan came to its runtime, from where it says the runtime came from.
std::string explainRuntime(const PlanRecord& plan, const std::string& registryView);

// JAVA_VERSION from a runtime's release file, as the launcher reads it; ""
// without one.
std::string releaseVersionOf(const std::string& runtimeHome);

#endif  // PELLWORTH_CHECK_RUNTIME_STORY_H_
