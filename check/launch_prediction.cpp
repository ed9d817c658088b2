#include "check/launch_prediction.h"

#include <string.h>
#include <windows.h>

#include "check/check_host.h"
#include "check/class_file.h"
#include "check/class_path.h"
#include "check/dpi_awareness.h"
#include "check/file_data.h"
#include "check/launcher_brand.h"
#include "check/pe_image.h"
#include "check/report_observer.h"
#include "check/text_encoding.h"
#include "common/download_page.h"
#include "common/error_report.h"
#include "common/launch_context.h"
#include "common/module_path.h"
#include "common/release_file.h"
#include "config/launch_settings.h"
#include "launcher/launch_plan.h"
#include "vm/java_main.h"

namespace {

std::string text(const AnsiString& s) {
  return std::string(s.c_str(), static_cast<size_t>(s.length()));
}

std::wstring longFullPathOf(const std::string& ansiPath) {
  int length = MultiByteToWideChar(CP_ACP, 0, ansiPath.c_str(), -1, nullptr, 0);
  std::wstring given(static_cast<size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansiPath.c_str(), -1, &given[0], length);
  wchar_t full[MAX_PATH * 4];
  DWORD fullLength = GetFullPathNameW(given.c_str(), MAX_PATH * 4, full, nullptr);
  if (fullLength == 0 || fullLength >= MAX_PATH * 4)
    return given.c_str();
  wchar_t longPath[MAX_PATH * 4];
  DWORD longLength = GetLongPathNameW(full, longPath, MAX_PATH * 4);
  if (longLength == 0 || longLength >= MAX_PATH * 4)
    return full;
  return longPath;
}

// A bound as the requirement phrase names it; an open one is no limit.
std::string boundText(const JavaVersion& bound) {
  return isOpenVersionBound(bound) ? "any" : text(formatJavaVersion(bound));
}

// The launch ends at its first failure: later ones do not change the verdict.
// The message is what the launcher gives out: a console launcher writes the
// box's text as a line.
void endWithMessage(CheckReport* report, const LaunchFailure& failure) {
  if (!report->verdict.empty())
    return;
  report->verdict = "message";
  // As a launcher of that build and kind shows it: its own download page, and
  // the console twin's line on standard error.
  AnsiString shown = formatFailureForPage(failure, report->downloadPage.c_str());
  if (report->launcherKind == "console")
    endFailureLine(&shown);
  report->message = text(shown);
}

void endSilently(CheckReport* report) {
  if (report->verdict.empty())
    report->verdict = "silent";
}

// JAVA_VERSION from a runtime's release file, as the launcher reads it.
std::string releaseVersion(const std::string& home) {
  AnsiString version;
  readReleaseVersion(home.c_str(), &version);
  return text(version);
}

std::string lowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The value of `key` as the settings file holds it, before the profile
// function drops the quotes around a whole value (a section's lines come as
// they are); "" without one.
std::string valueAsWritten(const std::string& settingsFile, const char* section, const char* key) {
  std::vector<char> buffer(1 << 16);
  DWORD count = 0;
  for (;;) {
    count = GetPrivateProfileSectionA(section, buffer.data(), static_cast<DWORD>(buffer.size()),
                                      settingsFile.c_str());
    // size - 2 means the lines may have been cut off.
    if (count + 2 < buffer.size() || buffer.size() >= (1u << 26))
      break;
    buffer.resize(buffer.size() * 2);
  }
  std::string lines(buffer.data(), count);
  std::string wanted = lowerAscii(key) + "=";
  for (size_t at = 0; at < lines.size();) {
    size_t end = lines.find('\0', at);
    if (end == std::string::npos)
      end = lines.size();
    std::string line = lines.substr(at, end - at);
    at = end + 1;
    if (lowerAscii(line.substr(0, wanted.size())) == wanted)
      return line.substr(wanted.size());
  }
  return std::string();
}

void checkSettingsText(const std::string& settingsFile, const LaunchContext& context,
                       CheckReport* report) {
  // A value that is nothing but one quoted text loses its quotes as it is
  // read, and then splits at its spaces, also at one that a variable brings.
  const char kVmParameters[] = "[Java Runtime Environment] Virtual Machine Parameters";
  for (const auto& setting : report->settings) {
    if (setting.first != kVmParameters ||
        setting.second.find_first_of(" %") == std::string::npos)
      continue;
    std::string written =
        valueAsWritten(settingsFile, "Java Runtime Environment", "Virtual Machine Parameters");
    if (written.size() >= 2 && (written[0] == '"' || written[0] == '\'') &&
        written.back() == written[0] && written.substr(1, written.size() - 2) == setting.second)
      report->notes.push_back({"quotedValue", "Virtual Machine Parameters " + written +
                                                  " is read without its outer quotes, so it "
                                                  "splits at each space in it or in a %NAME% "
                                                  "it holds; begin it with another option, as "
                                                  "in -Xmx256m " + written});
  }

  // The first option is the class path, whole; the others come from the split.
  for (int i = 1; i < context.vmOptions.count(); ++i) {
    std::string option = text(context.vmOptions.at(i));
    if (option.find('"') != std::string::npos)
      report->problems.push_back({"vmOptionQuote",
                                  "VM option " + option +
                                      " holds a double quote that does not start it: the quote "
                                      "is passed on and a space in it splits the option"});
  }
  Bytes bytes;
  if (!settingsFile.empty() && readWholeFile(settingsFile, &bytes, 16 << 20) &&
      looksLikeUtf8(bytes))
    report->problems.push_back({"utf8Settings", settingsFile +
                                                    " is saved as UTF-8; the launcher reads it in "
                                                    "the ANSI code page"});
}

// A launcher's awareness that does not suit its runtime's Java, when the
// release file tells the version: Java 9 and later scale their windows
// themselves, Java 8 and older do not.
void checkDpiAwareness(CheckReport* report) {
  int feature = featureReleaseOf(report->runtimeRelease.c_str());
  bool aware = report->launcherDpi.effective != "unaware";
  if (feature <= 0 || aware == (feature >= 9))
    return;
  if (aware)
    report->notes.push_back(
        {"dpiAwareness", "the launcher is DPI aware (" + report->launcherDpi.effective +
                             ") and the runtime's Java " + report->runtimeRelease +
                             " does not scale its windows: on a scaled screen they are drawn "
                             "at 100 %, sharp but small; a launcher built with DPI_AWARE=no "
                             "has Windows stretch them instead"});
  else
    report->notes.push_back(
        {"dpiAwareness", "the launcher declares no DPI awareness: on a scaled screen Windows "
                         "stretches the windows of the runtime's Java " +
                             report->runtimeRelease +
                             ", which would scale them itself, and they look blurred; a "
                             "launcher built DPI aware (the default) lets Java draw them sharp"});
}

// Why the plan came to its runtime, from what it told.
void explainRuntime(CheckReport* report) {
  const RegisteredRuntimeFact* chosen =
      report->chosenRegistered >= 0 ? &report->registered[report->chosenRegistered] : nullptr;
  if (!report->registryConsulted && !report->runtimeHome.empty()) {
    report->runtimeWhy = "private runtime: " + report->runtimeHome +
                         " holds bin\\java.dll (taken whatever its version)";
  } else if (!report->runtimeHome.empty() && chosen) {
    report->runtimeWhy = "registered runtime " + chosen->name +
                         ": the highest version in the range (" + report->requirement + ")";
  } else if (chosen) {
    report->runtimeWhy = "registered runtime " + chosen->name +
                         " is the highest in the range but has no JavaHome; no other is tried";
  } else if (report->chosenInstalled >= 0) {
    const InstalledRuntimeFact& installed = report->installed[report->chosenInstalled];
    report->runtimeWhy = "installed runtime from " + installed.origin +
                         ": the highest version in the range (" + report->requirement +
                         ") that is a runtime of the launcher's machine";
  } else if (report->installedSearched) {
    report->runtimeWhy = "no private runtime, no registered runtime in the range, and no "
                         "installed runtime of the launcher's machine in the range (" +
                         report->requirement + ")";
  } else if (report->registered.empty()) {
    report->runtimeWhy = "no private runtime, and no runtime registered in the " +
                         report->registryView + " registry";
  } else {
    report->runtimeWhy = "no private runtime, and no registered runtime in the range (" +
                         report->requirement + ")";
  }
}

// The class path that the VM takes: the value of the last class path option.
std::string effectiveClassPath(const LaunchContext& context) {
  std::string value;
  for (int i = 0; i < context.vmOptions.count(); ++i) {
    std::string option = text(context.vmOptions.at(i));
    size_t prefix = strlen(kClassPathOption);
    if (option.compare(0, prefix, kClassPathOption) == 0)
      value = option.substr(prefix);
  }
  return value;
}

void checkMainClass(const LaunchContext& context, CheckReport* report) {
  report->classPath = effectiveClassPath(context);
  ClassPath classPath(report->classPath);
  for (const ClassPathEntryFact& entry : classPath.entries()) {
    if (entry.wildcard)
      report->problems.push_back({"wildcard", "class path entry " + entry.entry +
                                                  " holds a wildcard, which only the java "
                                                  "command expands: the VM looks for a file "
                                                  "of that name"});
    else if (entry.kind == "missing")
      report->problems.push_back({"classPathEntryMissing", "class path entry " + entry.entry +
                                                               " does not exist: " +
                                                               entry.resolved});
    if (entry.kind == "damaged")
      report->problems.push_back({"damagedJar", entry.resolved + ": " + entry.damage +
                                                    "; the VM skips it"});
    if (entry.relative)
      report->notes.push_back({"relativePath", "class path entry " + entry.entry +
                                                   " follows the current folder: " +
                                                   entry.resolved +
                                                   launcherFolderHint(entry.entry)});
  }

  // The VM's own failure for a class it cannot load, named as the VM names it.
  std::string vmName = ansiToModifiedUtf8(report->mainClass);
  LaunchFailure notFound = mainClassNotFound(vmName.c_str());
  std::string name = report->mainClass;
  // Whether the class and its superclasses could all be looked at.
  bool walked = false;
  std::vector<std::string> seen;
  for (bool mainClass = true;; mainClass = false) {
    Bytes bytes;
    std::string location, readError;
    int entry = -1;
    bool found = classPath.find(name, &bytes, &location, &readError, &entry);
    if (!found && readError.empty()) {
      if (mainClass) {
        std::string other, otherLocation;
        std::string detail = "main class " + name + " is in no class path entry";
        if (classPath.findOtherCase(name, &other, &otherLocation))
          detail += "; there is " + other + " (" + otherLocation +
                    "), whose name differs only in letter case: the VM takes names as they "
                    "are written";
        report->problems.push_back({"mainClassMissing", detail});
        endWithMessage(report, notFound);
      } else {
        report->notes.push_back({"superclass", name + " is not on the class path; taken to "
                                                      "be the runtime's, without main"});
        walked = true;
        break;
      }
      break;
    }
    if (mainClass) {
      report->mainClassLocation = location;
      classPath.entries()[entry].holdsMainClass = true;
    }
    ClassFile classFile;
    std::string error = readError;
    if (!found || !readClassFile(bytes, &classFile, &error)) {
      report->problems.push_back({readError.empty() ? "mainClassMissing" : "damagedJar",
                                  location + ": " + error});
      endWithMessage(report, notFound);
      break;
    }
    if (classFile.name != name) {
      bool caseOnly = lowerAscii(classFile.name) == lowerAscii(name);
      report->problems.push_back({"mainClassMissing",
                                  location + " holds the class " + classFile.name + ", not " +
                                      name +
                                      (caseOnly ? ": the names differ only in letter case, and "
                                                  "the VM takes them as they are written"
                                                : "")});
      endWithMessage(report, notFound);
      break;
    }
    if (mainClass)
      report->mainClassVersion = classFile.majorVersion;
    int feature = featureReleaseOf(report->runtimeRelease.c_str());
    if (feature > 0 && classFile.majorVersion > newestClassVersion(feature)) {
      report->problems.push_back(
          {"classVersion", location + " has class-file version " +
                               std::to_string(classFile.majorVersion) + " (Java " +
                               std::to_string(classFile.majorVersion - 44) +
                               "), newer than the runtime's " + report->runtimeRelease +
                               " loads (" + std::to_string(newestClassVersion(feature)) +
                               "): UnsupportedClassVersionError"});
      // Its main method is never looked for: the class does not load.
      report->mainClassUnloadable =
          name + " has class-file version " + std::to_string(classFile.majorVersion) +
          " (Java " + std::to_string(classFile.majorVersion - 44) + "), which the runtime's Java " +
          report->runtimeRelease + " cannot load (it loads up to " +
          std::to_string(newestClassVersion(feature)) + ")";
      endWithMessage(report, notFound);
      break;
    }
    if (classFile.hasStaticMain) {
      report->mainMethodFound = true;
      report->mainMethodClass = name;
      break;
    }
    // GetStaticMethodID finds a static main declared by a superclass too.
    if (classFile.superName.empty() || classFile.superName.compare(0, 5, "java/") == 0) {
      walked = true;
      break;
    }
    seen.push_back(name);
    for (const std::string& earlier : seen) {
      if (earlier == classFile.superName) {
        // The VM refuses the class (ClassCircularityError).
        report->problems.push_back({"mainClassMissing", name + " and its superclasses go round "
                                                               "in a circle through " +
                                                               earlier});
        endWithMessage(report, notFound);
        report->classPathEntries = classPath.entries();
        return;
      }
    }
    name = classFile.superName;
  }
  report->classPathEntries = classPath.entries();
  if (!walked)
    return;
  report->problems.push_back(
      {"mainMethodMissing", report->mainClass +
                                " declares no static main([Ljava/lang/String;)V: the VM leaves "
                                "NoSuchMethodError pending and the launcher exits with -1 "
                                "without a message"});
  endSilently(report);
}

}  // namespace

bool predictLaunch(const CheckRequest& request, CheckReport* report, std::string* usageError) {
  // The path as the launcher's module path would be: full and long, as a
  // double-click gives it, in its wide form.
  std::wstring launcher = longFullPathOf(request.launcher);
  std::string shown = fullPathOf(request.launcher);
  Bytes bytes;
  PeImage image;
  std::string peError;
  DWORD attributes = GetFileAttributesW(launcher.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    *usageError = "no such file: " + shown;
    return false;
  }
  if (!readWholeFile(launcher, &bytes, 1ull << 31) || !readPeImage(bytes, &image, &peError)) {
    *usageError = shown + " is not a PE image (" +
                  (peError.empty() ? std::string("cannot be read") : peError) + ")";
    return false;
  }
  if (image.machine != kMachineI386 && image.machine != kMachineAmd64) {
    *usageError = shown + " is a PE image for the machine " + machineName(image.machine) +
                  ", not i386 or AMD64";
    return false;
  }
  report->launcherMachine = machineName(image.machine);
  bool console = image.subsystem == kSubsystemWindowsConsole;
  report->launcherKind = console ? "console" : "gui";
  report->launcherSigned = image.signedImage;
  report->launcherManifest = !image.manifest.empty();
  report->launcherDpi = dpiAwarenessOfManifest(image.manifest);
  report->launcherBrand = readLauncherBrand(image.versionInfo, image.iconGroup, image.manifest);
  // The exe's download page resource ends the not-found message; without
  // one that a build writes, the launcher names the default page.
  const std::string& page = image.downloadPage;
  if (isDownloadPage(reinterpret_cast<const unsigned char*>(page.data()), page.size()))
    report->downloadPage = page;

  // The launch's current folder, by default the launcher's own, must be the
  // process's before the plan runs: relative paths follow it.
  AnsiString modulePath;
  bool modulePathKnown =
      !ansiModulePathOf(launcher.c_str(), static_cast<int>(launcher.size()), &modulePath).failed();
  report->launcher = modulePathKnown ? text(modulePath) : shown;
  AnsiString folder;
  launcherFolderOfModule(report->launcher.c_str(), &folder);
  report->currentFolder =
      request.currentFolder.empty() ? text(folder) : fullPathOf(request.currentFolder);
  if (!isFolder(report->currentFolder)) {
    *usageError = "no such folder: " + report->currentFolder;
    return false;
  }
  SetCurrentDirectoryA(report->currentFolder.c_str());
  report->arguments = request.arguments;

  CheckHost host(launcher, request.arguments, image.machine, console, report);
  ReportObserver observer(report);
  LaunchContext context;
  LaunchFailure failure = planLaunch(host, &observer, context);
  if (failure.isMessage())
    endWithMessage(report, failure);
  else if (failure.isSilent())
    endSilently(report);

  if (!report->settingsFile.empty()) {
    report->settingsFound = isFile(report->settingsFile);
    if (!report->settingsFound)
      report->problems.push_back({"settingsMissing", "no settings file " + report->settingsFile});
  }
  for (int i = 0; i < context.vmOptions.count(); ++i)
    report->vmOptions.push_back(text(context.vmOptions.at(i)));
  report->mainClass = text(context.mainClass);
  checkSettingsText(report->settingsFile, context, report);
  if (!report->settingsComplete)
    return true;
  report->minimumVersion = boundText(context.minimumVersion);
  report->maximumVersion = boundText(context.maximumVersion);
  explainRuntime(report);
  if (!report->runtimeHome.empty())
    report->runtimeRelease = releaseVersion(report->runtimeHome);
  checkDpiAwareness(report);
  checkMainClass(context, report);
  if (report->verdict.empty())
    report->verdict = "main";
  return true;
}
