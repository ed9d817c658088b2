#include "check/checks/dpi_awareness_check.h"

#include "check/formats/class_file.h"
#include "check/report/report_names.h"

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
