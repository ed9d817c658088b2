#include "check/report_writer.h"

#include "check/brand_report.h"

namespace {

// An empty result doubles as the test for the first item. That holds even for an empty item, since
// its two quotes already make the string non-empty: {"", "a"} gives two quotes, a space and "a" in
// quotes.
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

// A message box's text, each of its lines indented; a final line feed shows.
void messageLines(std::string* out, const std::string& message) {
  size_t at = 0;
  while (at <= message.size()) {
    size_t end = message.find('\n', at);
    if (end == std::string::npos) {
      line(out, "    | " + message.substr(at));
      break;
    }
    line(out, "    | " + message.substr(at, end - at) + "\\n");
    at = end + 1;
    if (at == message.size())
      break;
  }
}

void findings(std::string* out, const char* title, const std::vector<Finding>& list) {
  if (list.empty())
    return;
  line(out, "");
  line(out, title);
  for (const Finding& finding : list)
    line(out, "  " + finding.kind + ": " + finding.detail);
}

// The awareness Windows gives the launcher, and what its manifest says.
std::string dpiAwarenessText(const CheckReport& r) {
  const DpiAwareness& dpi = r.launcherDpi;
  if (!r.launcherManifest)
    return dpi.effective + " (no manifest)";
  std::string declared;
  if (dpi.dpiAwareFound)
    declared = "dpiAware \"" + dpi.dpiAware + "\"";
  if (dpi.dpiAwarenessFound)
    declared += (declared.empty() ? "" : ", ") + std::string("dpiAwareness \"") +
                dpi.dpiAwareness + "\"";
  return dpi.effective +
         (declared.empty() ? " (the manifest declares none)" : " (manifest: " + declared + ")");
}

// A candidate of the search for installed runtimes: where it came from, the
// folder and home it gave, what was read of it, and its verdict.
std::string installedLine(const InstalledRuntimeFact& f) {
  std::string text = f.origin;
  if (f.origin != f.folder && !f.folder.empty())
    text += " -> " + f.folder;
  if (!f.home.empty() && f.home != f.folder)
    text += " -> " + f.home;
  if (f.releaseRead)
    text += ", release " + (f.release.empty() ? std::string("(none)") : f.release);
  if (!f.version.empty())
    text += ", version " + f.version;
  if (!f.machine.empty())
    text += ", " + f.machine;
  return text + ": " + f.verdict;
}

}  // namespace

std::string textReport(const CheckReport& r) {
  std::string out;
  bool console = r.launcherKind == "console";
  line(&out, "Launcher        " + r.launcher + " (" + r.launcherMachine +
                 (console ? ", console" : "") + ")");
  line(&out, std::string("Signature       ") +
                 (r.launcherSigned ? "Authenticode, not verified here" : "none"));
  line(&out, "DPI awareness   " + dpiAwarenessText(r));
  writeBrandText(&out, r.launcherBrand, r.downloadPage);
  line(&out, "Arguments       " + quotedList(r.arguments));
  line(&out, "Current folder  " + r.currentFolder);

  line(&out, "");
  line(&out, "Settings file   " + r.settingsFile + (r.settingsFound ? " (found)" : " (NOT FOUND)"));
  for (const auto& setting : r.settings) {
    line(&out, "  " + setting.first + " = " + setting.second);
    // The value as the launch uses it, where its tokens changed it.
    for (const auto& expanded : r.expandedSettings) {
      if (expanded.first == setting.first && expanded.second != setting.second)
        line(&out, "      expanded: " + expanded.second);
    }
  }
  line(&out, "VM options, in the order the VM gets them:");
  for (size_t i = 0; i < r.vmOptions.size(); ++i)
    line(&out, "  " + std::to_string(i + 1) + ". " + r.vmOptions[i]);
  line(&out, "Main class      " + (r.mainClass.empty() ? std::string("(none)") : r.mainClass));
  if (r.settingsComplete)
    line(&out, "Versions        " + r.minimumVersion + " to " + r.maximumVersion + ": " +
                   r.requirement);

  line(&out, "");
  if (console)
    line(&out, "Splash          none: a console launcher shows none and reads no [Display] "
               "settings");
  else if (r.splashSuppressed)
    line(&out, "Splash          suppressed by -nosplash or /nosplash");
  else if (r.splashFile.empty())
    line(&out, "Splash          none configured");
  else
    line(&out, "Splash          " + r.splashFile + " -> " + r.splashFullPath + ": " +
                   (r.splashLoads ? "loads as a bitmap, " + std::to_string(r.splashWidth) + "x" +
                                        std::to_string(r.splashHeight) +
                                        (r.splashShadow ? ", with shadow" : "")
                                  : std::string("does not load; no splash is shown")));
  if (r.splashLoads)
    line(&out, "  shown         " + std::to_string(r.splashShownWidth) + "x" +
                   std::to_string(r.splashShownHeight) + " at " + std::to_string(r.splashDpi) +
                   " DPI, from " + r.splashShownFile +
                   (r.splashDoubleSize ? " (the @2x file)" : ""));

  if (r.settingsComplete) {
    line(&out, "");
    line(&out, "Runtime");
    for (const PathFact& probe : r.privateProbes)
      line(&out, "  private     " + probe.path + " " + presence(probe.present));
    if (r.registryConsulted) {
      line(&out, "  registry    HKLM\\Software\\JavaSoft\\Java Runtime Environment, " +
                     r.registryView + " view: " + std::to_string(r.registered.size()) +
                     " runtime(s)");
      for (size_t i = 0; i < r.registered.size(); ++i) {
        const RegisteredRuntimeFact& f = r.registered[i];
        line(&out, std::string(static_cast<int>(i) == r.chosenRegistered ? "  * " : "    ") +
                       f.name + "  version " + f.version + (f.eligible ? ", in range" : ", out of range") +
                       (!f.javaHomeRead  ? std::string()
                        : f.hasJavaHome ? ", JavaHome " + f.javaHome
                                        : std::string(", no JavaHome")));
      }
    }
    if (r.installedSearched) {
      line(&out, "  installed   none registered in the range: what installers leave, " +
                     r.registryView + " view");
      for (const std::string& source : r.installedSources) {
        int count = 0;
        for (const InstalledRuntimeFact& f : r.installed)
          count += f.source == source ? 1 : 0;
        line(&out, "    " + source + ": " +
                       (count ? std::to_string(count) + " candidate(s)" : std::string("none")));
        for (size_t i = 0; i < r.installed.size(); ++i) {
          const InstalledRuntimeFact& f = r.installed[i];
          if (f.source != source)
            continue;
          line(&out, std::string(static_cast<int>(i) == r.chosenInstalled ? "    * " : "      ") +
                         installedLine(f));
        }
      }
    }
    line(&out, "  chosen      " + (r.runtimeHome.empty() ? std::string("none") : r.runtimeHome));
    line(&out, "  why         " + r.runtimeWhy);
    if (!r.runtimeHome.empty())
      line(&out, "  release     " + (r.runtimeRelease.empty() ? std::string("(no release file)")
                                                              : "JAVA_VERSION " + r.runtimeRelease));
  }

  if (!r.vmCandidates.empty()) {
    line(&out, "");
    line(&out, "VM library");
    for (const PathFact& candidate : r.vmCandidates)
      line(&out, "  " + candidate.path + " " + presence(candidate.present));
    line(&out, "  chosen      " + (r.vmLibrary.empty() ? std::string("none") : r.vmLibrary));
    if (!r.vmLibrary.empty()) {
      line(&out, "  machine     " + r.vmMachine + " (the launcher's: " + r.launcherMachine + ")");
      if (r.vmReadable) {
        line(&out, std::string("  exports     JNI_CreateJavaVM ") +
                       (r.hasCreateExport ? "yes" : "NO") + ", JNI_GetDefaultJavaVMInitArgs " +
                       (r.hasDefaultArgsExport ? "yes" : "NO"));
        line(&out, "  imports     " + quotedList(r.vmImports));
        if (!r.missingDependencies.empty())
          line(&out, "  not found   " + quotedList(r.missingDependencies));
      }
    }
  }

  if (r.settingsComplete) {
    line(&out, "");
    line(&out, "Class path      " + r.classPath);
    for (const ClassPathEntryFact& e : r.classPathEntries)
      line(&out, "  " + e.entry + " -> " + e.resolved + ": " + e.kind +
                     (e.wildcard ? ", wildcard" : "") +
                     (e.holdsMainClass ? ", holds the main class" : ""));
    line(&out, "Main class file " + (r.mainClassLocation.empty() ? std::string("not found")
                                                                 : r.mainClassLocation));
    if (r.mainClassVersion)
      line(&out, "  class-file version " + std::to_string(r.mainClassVersion) + " (Java " +
                     std::to_string(r.mainClassVersion - 44) + ")");
    if (!r.mainClassUnloadable.empty())
      line(&out, "  not loadable " + r.mainClassUnloadable + ": main is never looked for");
    else if (!r.mainClassLocation.empty())
      line(&out, "  main method " + (r.mainMethodFound
                                         ? "static main(String[]) declared by " + r.mainMethodClass
                                         : std::string("NONE")));
  }

  findings(&out, "Problems", r.problems);
  findings(&out, "Notes", r.notes);

  line(&out, "");
  if (r.verdict == "main") {
    line(&out, "Verdict: the launch reaches main of " + r.mainClass + " with " +
                   std::to_string(r.arguments.size()) + " argument(s): " + quotedList(r.arguments));
  } else if (r.verdict == "message") {
    line(&out, console ? "Verdict: the launcher writes this message to standard error and exits "
                         "with -1:"
                       : "Verdict: the launcher shows this message and exits with -1:");
    messageLines(&out, r.message);
  } else {
    line(&out, "Verdict: the launcher exits with -1 without a message");
  }
  return out;
}

int exitStatusOf(const CheckReport& report) {
  if (report.verdict != "main")
    return 1;
  return report.problems.empty() ? 0 : 3;
}
