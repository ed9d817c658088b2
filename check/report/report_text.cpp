#include "check/report/java_option_writer.h"
#include "check/report/report_writer.h"

#include "check/report/brand_writer.h"
#include "check/formats/class_file.h"
#include "check/formats/pe_image.h"
#include "check/report/report_names.h"
#include "check/record/plan_recorder.h"
#include "check/report/report_vm_start.h"
#include "runtime/registered_runtime.h"

namespace {

std::string quotedList(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items)
    out += (out.empty() ? "\"" : " \"") + item + "\"";
  return out.empty() ? "(none)" : out;
}

std::string presence(bool present) {
  return present ? "present" : "absent";
}

void line(std::string* out, const std::string& text) {
  *out += text;
  *out += '\n';
}

void findings(std::string* out, const char* title, const std::vector<Finding>& list) {
  if (list.empty())
    return;
  line(out, "");
  line(out, title);
  for (const Finding& finding : list)
    line(out, std::string("  ") + findingKindName(finding.kind) + ": " + finding.detail);
}

// The awareness Windows gives the launcher, and what its manifest says.
std::string dpiAwarenessText(const LauncherFacts& launcher) {
  const DpiAwareness& dpi = launcher.dpi;
  const std::string effective = dpiModeName(dpi.effective);
  if (!launcher.hasManifest)
    return effective + " (no manifest)";
  std::string declared;
  if (dpi.dpiAwareFound)
    declared = "dpiAware \"" + dpi.dpiAware + "\"";
  if (dpi.dpiAwarenessFound)
    declared += (declared.empty() ? "" : ", ") + std::string("dpiAwareness \"") +
                dpi.dpiAwareness + "\"";
  return effective +
         (declared.empty() ? " (the manifest declares none)" : " (manifest: " + declared + ")");
}

// A candidate of the search for installed runtimes: where it came from, the
// folder and home it gave, what was read of it, and its verdict.
std::string installedLine(const InstalledRuntimeFact& f, bool chosen) {
  std::string text = f.origin;
  if (f.origin != f.folder && !f.folder.empty())
    text += " -> " + f.folder;
  if (!f.home.empty() && f.home != f.folder)
    text += " -> " + f.home;
  if (f.releaseRead)
    text += ", release " + (f.release.empty() ? std::string("(none)") : f.release);
  if (isKnownJavaVersion(f.version))
    text += ", version " + versionText(f.version);
  if (f.hasVmLibrary)
    text += ", " + (f.machine ? machineName(f.machine) : std::string("unreadable"));
  return text + ": " + installedVerdictName(f.verdict, chosen);
}

}  // namespace

std::string textReport(const CheckReport& r) {
  std::string out;
  const PlanRecord& plan = r.plan;
  const bool console = r.launcher.kind == LauncherKind::kConsole;
  const std::string launcherMachine = machineName(r.launcher.machine);
  line(&out, "Launcher        " + r.launcher.modulePath + " (" + launcherMachine +
                 (console ? ", console" : "") + ")");
  line(&out, std::string("Signature       ") +
                 (r.launcher.signedImage ? "Authenticode, not verified here" : "none"));
  line(&out, "DPI awareness   " + dpiAwarenessText(r.launcher));
  writeBrandText(&out, r.launcher.brand, r.launcher.downloadPage);
  line(&out, "Arguments       " + quotedList(r.arguments));
  line(&out, "Current folder  " + r.currentFolder);

  line(&out, "");
  line(&out, "Settings file   " + plan.settingsFile + (r.settingsFound ? " (found)" : " (NOT FOUND)"));
  for (const SettingFact& setting : plan.settings) {
    line(&out, "  " + settingText(*setting.name) + " = " + setting.value);
    // The value as the launch uses it, where its tokens changed it.
    if (setting.expandable && setting.expanded != setting.value)
      line(&out, "      expanded: " + setting.expanded);
  }
  line(&out, "VM options, in the order the VM gets them:");
  for (size_t i = 0; i < r.vmOptions.size(); ++i)
    line(&out, "  " + std::to_string(i + 1) + ". " + r.vmOptions[i]);
  for (const std::string& rewrite : javaOptionLines(r))
    line(&out, rewrite);
  line(&out, "Main class      " + (r.mainClass.empty() ? std::string("(none)") : r.mainClass));
  if (plan.settingsRead)
    line(&out, "Versions        " + r.minimumVersion + " to " + r.maximumVersion + ": " +
                   plan.requirement);

  line(&out, "");
  if (console)
    line(&out, "Splash          none: a console launcher shows none and reads no [Display] "
               "settings");
  else if (plan.splash == SplashDecision::kSuppressed)
    line(&out, "Splash          suppressed by -nosplash or /nosplash");
  else if (r.splash.file.empty())
    line(&out, "Splash          none configured");
  else
    line(&out, "Splash          " + r.splash.file + " -> " + r.splash.fullPath + ": " +
                   (r.splash.loads ? "loads as a bitmap, " + std::to_string(r.splash.width) +
                                         "x" + std::to_string(r.splash.height) +
                                         (r.splash.shadow ? ", with shadow" : "")
                                   : std::string("does not load; no splash is shown")));
  if (r.splash.loads)
    line(&out, "  shown         " + std::to_string(r.splash.shownWidth) + "x" +
                   std::to_string(r.splash.shownHeight) + " at " + std::to_string(r.splash.dpi) +
                   " DPI, from " + r.splash.shownFile +
                   (r.splash.doubleSize ? " (the @2x file)" : ""));

  if (plan.settingsRead) {
    line(&out, "");
    line(&out, "Runtime");
    for (const PathFact& probe : plan.privateProbes)
      line(&out, "  private     " + probe.path + " " + presence(probe.present));
    if (plan.registryConsulted) {
      line(&out, std::string("  registry    HKLM\\") + kRegisteredRuntimesKey + ", " +
                     r.registryView + " view: " + std::to_string(plan.registered.size()) +
                     " runtime(s)");
      for (size_t i = 0; i < plan.registered.size(); ++i) {
        const RegisteredRuntimeFact& f = plan.registered[i];
        const bool chosen = static_cast<int>(i) == plan.chosenRegistered;
        line(&out, std::string(chosen ? "  * " : "    ") + f.name + "  version " +
                       versionText(f.version) + (f.inRange ? ", in range" : ", out of range") +
                       (!chosen                  ? std::string()
                        : plan.chosenHomePresent ? ", JavaHome " + plan.runtimeHome
                                                 : std::string(", no JavaHome")) +
                       (f.passedOverLibrary.empty()
                            ? std::string()
                            : ", passed over: its VM library " + f.passedOverLibrary +
                                  " is built for " + f.passedOverMachine + ", not " +
                                  machineName(r.launcher.machine)));
      }
    }
    if (plan.installedSearched) {
      line(&out, "  installed   none registered in the range: what installers leave, " +
                     r.registryView + " view");
      for (const std::string& source : plan.installedSources) {
        int count = 0;
        for (const InstalledRuntimeFact& f : plan.installed)
          count += f.source == source ? 1 : 0;
        line(&out, "    " + source + ": " +
                       (count ? std::to_string(count) + " candidate(s)" : std::string("none")));
        for (size_t i = 0; i < plan.installed.size(); ++i) {
          const InstalledRuntimeFact& f = plan.installed[i];
          if (f.source != source)
            continue;
          const bool chosen = static_cast<int>(i) == plan.chosenInstalled;
          line(&out, std::string(chosen ? "    * " : "      ") + installedLine(f, chosen));
        }
      }
    }
    line(&out, "  chosen      " + (plan.runtimeHome.empty() ? std::string("none") : plan.runtimeHome));
    line(&out, "  why         " + r.runtimeWhy);
    if (!plan.runtimeHome.empty())
      line(&out, "  release     " + (r.runtimeRelease.empty() ? std::string("(no release file)")
                                                              : "JAVA_VERSION " + r.runtimeRelease));
  }

  if (!plan.vmCandidates.empty()) {
    const VmLibraryReport& vm = r.vm;
    line(&out, "");
    line(&out, "VM library");
    for (const PathFact& candidate : plan.vmCandidates)
      line(&out, "  " + candidate.path + " " + presence(candidate.present));
    line(&out, "  chosen      " + (plan.vmLibrary.empty() ? std::string("none") : plan.vmLibrary));
    if (!plan.vmLibrary.empty()) {
      line(&out, "  machine     " + vm.machine + " (the launcher's: " + launcherMachine + ")");
      if (vm.readable) {
        line(&out, std::string("  exports     JNI_CreateJavaVM ") +
                       (vm.hasCreateExport ? "yes" : "NO") + ", JNI_GetDefaultJavaVMInitArgs " +
                       (vm.hasDefaultArgsExport ? "yes" : "NO"));
        line(&out, "  imports     " + quotedList(vm.imports));
        if (!vm.missingDependencies.empty())
          line(&out, "  not found   " + quotedList(vm.missingDependencies));
      }
    }
  }

  vmStartSection(r, &out);

  if (plan.settingsRead) {
    const MainClassReport& m = r.main;
    line(&out, "");
    line(&out, "Class path      " + m.classPath);
    for (const ClassPathEntryFact& e : m.entries)
      line(&out, "  " + e.entry + " -> " + e.resolved + ": " + entryKindName(e.kind) +
                     (e.wildcard ? ", wildcard" : "") +
                     (e.holdsMainClass ? ", holds the main class" : ""));
    line(&out, "Main class file " + (m.location.empty() ? std::string("not found") : m.location));
    if (m.version)
      line(&out, "  class-file version " + std::to_string(m.version) + " (Java " +
                     std::to_string(featureReleaseOfClassVersion(m.version)) + ")");
    if (!m.unloadable.empty())
      line(&out, "  not loadable " + m.unloadable + ": main is never looked for");
    else if (!m.location.empty())
      line(&out, "  main method " + (m.mainFormFound
                                         ? std::string(mainFormName(m.mainForm)) +
                                               " declared by " + m.mainMethodClass +
                                               (m.mainMethodFound ? "" : " (NOT launched)")
                                         : std::string("NONE")));
  }

  findings(&out, "Problems", r.findings.problems);
  findings(&out, "Notes", r.findings.notes);

  line(&out, "");
  if (r.verdict == Verdict::kMain) {
    line(&out, "Verdict: the launch reaches main of " + r.mainClass + " with " +
                   std::to_string(r.arguments.size()) + " argument(s): " + quotedList(r.arguments));
  } else if (r.verdict == Verdict::kMessage) {
    line(&out, console ? "Verdict: the launcher writes this message to standard error and exits "
                         "with -1:"
                       : "Verdict: the launcher shows this message and exits with -1:");
    messageLines(&out, r.message);
    vmWordsBesideVerdict(r, &out);
  } else if (r.verdict == Verdict::kVmExit) {
    vmExitVerdict(r, &out);
    vmWordsBesideVerdict(r, &out);
  } else {
    line(&out, "Verdict: the launcher exits with -1 without a message");
  }
  return out;
}

int exitStatusOf(const CheckReport& report) {
  // --start-vm could not be done here: the other tool can.
  if (report.vmStart.step == VmStartStep::kOtherMachine)
    return 2;
  if (report.verdict != Verdict::kMain)
    return 1;
  return report.findings.problems.empty() ? 0 : 3;
}
