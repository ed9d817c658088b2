#include "check/checks/runtime_story.h"

#include "check/report/report_names.h"
#include "common/release_file.h"

std::string explainRuntime(const PlanRecord& plan, const std::string& registryView) {
  const RegisteredRuntimeFact* chosen =
      plan.chosenRegistered >= 0 ? &plan.registered[plan.chosenRegistered] : nullptr;
  switch (plan.runtimeSource) {
    case RuntimeSource::kPrivate:
      return "private runtime: " + plan.runtimeHome +
             " holds bin\\java.dll (taken whatever its version)";
    case RuntimeSource::kRegistered:
      return "registered runtime " + chosen->name + ": the highest version in the range (" +
             plan.requirement + ")";
    case RuntimeSource::kInstalled:
      return "installed runtime from " + plan.installed[plan.chosenInstalled].origin +
             ": the highest version in the range (" + plan.requirement +
             ") that is a runtime of the launcher's machine";
    case RuntimeSource::kNone:
      break;
  }
  if (chosen)
    return "registered runtime " + chosen->name +
           " is the highest in the range but has no JavaHome; no other is tried";
  if (plan.installedSearched)
    return "no private runtime, no registered runtime in the range, and no installed runtime "
           "of the launcher's machine in the range (" +
           plan.requirement + ")";
  if (plan.registered.empty())
    return "no private runtime, and no runtime registered in the " + registryView + " registry";
  return "no private runtime, and no registered runtime in the range (" + plan.requirement + ")";
}

std::string releaseVersionOf(const std::string& runtimeHome) {
  AnsiString version;
  readReleaseVersion(runtimeHome.c_str(), &version);
  return std::string(version.c_str(), static_cast<size_t>(version.length()));
}
