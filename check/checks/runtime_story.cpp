#include "check/checks/runtime_story.h"

#include "check/formats/class_file.h"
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

// Java 9 and later scale their windows themselves, Java 8 and older do not.
void checkDpiAwareness(const LauncherFacts& launcher, const std::string& release,
                       Findings* findings) {
  int feature = featureReleaseOf(release.c_str());
  bool aware = launcher.dpi.effective != DpiMode::kUnaware;
  if (feature <= 0 || aware == (feature >= 9))
    return;
  if (aware)
    findings->note(FindingKind::kDpiAwareness,
                   "the launcher is DPI aware (" + std::string(dpiModeName(launcher.dpi.effective)) +
                       ") and the runtime's Java " + release +
                       " does not scale its windows: on a scaled screen they are drawn at 100 %, "
                       "sharp but small; a launcher built with DPI_AWARE=no has Windows stretch "
                       "them instead");
  else
    findings->note(FindingKind::kDpiAwareness,
                   "the launcher declares no DPI awareness: on a scaled screen Windows stretches "
                   "the windows of the runtime's Java " +
                       release +
                       ", which would scale them itself, and they look blurred; a launcher built "
                       "DPI aware (the default) lets Java draw them sharp");
}
