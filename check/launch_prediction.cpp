#include "check/launch_prediction.h"

#include <windows.h>

#include "base/string_list.h"
#include "check/class_file.h"
#include "check/class_path.h"
#include "check/file_data.h"
#include "check/pe_image.h"
#include "check/text_encoding.h"
#include "check/vm_library_check.h"
#include "config/launch_settings.h"
#include "config/settings_file.h"
#include "launcher/command_line.h"
#include "launcher/error_report.h"
#include "launcher/launch_context.h"
#include "launcher/messages.h"
#include "runtime/path_exists.h"
#include "runtime/private_runtime.h"
#include "runtime/registered_runtime.h"
#include "runtime/runtime_layout.h"
#include "runtime/version_requirement.h"
#include "runtime/vm_library_choice.h"
#include "splash/bitmap_file.h"
#include "splash/splash_screen.h"

namespace {

const char kClassPathOption[] = "-Djava.class.path=";

// The settings as the launcher's keys name them, for showing what was read.
const struct {
  const char* section;
  const char* key;
} kSettingKeys[] = {
    {"Class Path", "Class Path"},
    {"Java Runtime Environment", "Virtual Machine Parameters"},
    {"Java Runtime Environment", "Main Class"},
    {"Java Runtime Environment", "Minimum Version"},
    {"Java Runtime Environment", "Maximum Version"},
    {"Display", "Splash Screen"},
    {"Display", "Splash Screen Shadow"},
};

// The texts that the launcher's stages report while the check calls them.
std::vector<std::string>* capturedMessages = nullptr;

void captureMessage(HWND, const char* text) {
  if (capturedMessages)
    capturedMessages->push_back(text);
}

class MessageCapture {
 public:
  MessageCapture() {
    capturedMessages = &messages_;
    setMessagePresenter(captureMessage);
  }
  ~MessageCapture() {
    setMessagePresenter(nullptr);
    capturedMessages = nullptr;
  }
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  std::vector<std::string> messages_;
};

std::string text(const AnsiString& s) {
  return std::string(s.c_str(), static_cast<size_t>(s.length()));
}

std::string versionText(const JavaVersion& v) {
  return std::to_string(v.components[0]) + "." + std::to_string(v.components[1]) + "." +
         std::to_string(v.components[2]) + "." + std::to_string(v.components[3]);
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
void endWithMessage(CheckReport* report, const std::string& message) {
  if (!report->verdict.empty())
    return;
  report->verdict = "message";
  report->message = message;
}

void endSilently(CheckReport* report) {
  if (report->verdict.empty())
    report->verdict = "silent";
}

// Registry view in which a launcher of that machine reads, from this process.
REGSAM registryViewFor(uint16_t machine, std::string* name) {
  bool launcher64 = machine == kMachineAmd64;
  *name = launcher64 ? "64-bit" : "32-bit";
  if (launcher64 == (sizeof(void*) == 8))
    return kOwnRegistryView;
  return launcher64 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
}

// JAVA_VERSION from a runtime's release file: JAVA_VERSION="1.8.0_392".
std::string releaseVersion(const std::string& home) {
  Bytes bytes;
  if (!readWholeFile(home + "release", &bytes, 1 << 20))
    return std::string();
  std::string content(bytes.begin(), bytes.end());
  size_t at = 0;
  while (at < content.size()) {
    size_t end = content.find('\n', at);
    if (end == std::string::npos)
      end = content.size();
    std::string line = content.substr(at, end - at);
    at = end + 1;
    if (line.compare(0, 13, "JAVA_VERSION=") != 0)
      continue;
    std::string value = line.substr(13);
    while (!value.empty() && (value.back() == '\r' || value.back() == ' '))
      value.pop_back();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    return value;
  }
  return std::string();
}

void checkSplash(const std::string& settingsFile, CheckReport* report) {
  AnsiString bitmapPath;
  readSplashSettings(settingsFile.c_str(), &bitmapPath, &report->splashShadow);
  report->splashFile = text(bitmapPath);
  if (report->splashFile.empty())
    return;
  report->splashFullPath = fullPathOf(report->splashFile);
  if (isRelativePath(report->splashFile))
    report->notes.push_back({"relativePath", "splash screen " + report->splashFile +
                                                 " is taken from the current folder: " +
                                                 report->splashFullPath});
  if (isWholeBitmapFile(report->splashFullPath.c_str())) {
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, report->splashFullPath.c_str(),
                                                     IMAGE_BITMAP, 0, 0,
                                                     LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    BITMAP info;
    if (bitmap && GetObjectA(bitmap, sizeof(info), &info) == sizeof(info)) {
      report->splashLoads = true;
      report->splashWidth = info.bmWidth;
      report->splashHeight = info.bmHeight;
    }
    if (bitmap)
      DeleteObject(bitmap);
  }
  if (!report->splashLoads)
    report->problems.push_back({"splash", report->splashFullPath +
                                              " does not load as a bitmap: no splash is shown"});
}

void checkSettingsText(const std::string& settingsFile, const LaunchContext& context,
                       CheckReport* report) {
  for (const auto& key : kSettingKeys) {
    AnsiString value;
    readSetting(settingsFile.c_str(), key.section, key.key, &value);
    report->settings.push_back({std::string("[") + key.section + "] " + key.key, text(value)});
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
  if (readWholeFile(settingsFile, &bytes, 16 << 20) && looksLikeUtf8(bytes))
    report->problems.push_back({"utf8Settings", settingsFile +
                                                    " is saved as UTF-8; the launcher reads it in "
                                                    "the ANSI code page"});
}

bool holdsJavaLibrary(const std::string& folder) {
  bool present = false;
  return hasJavaLibrary(folder.c_str(), &present) && present;
}

// Fills the runtime facts; the home that the launcher would take, or "".
std::string checkRuntime(const std::string& launcherFolder, const LaunchContext& context,
                         uint16_t machine, CheckReport* report) {
  AnsiString home;
  if (!launcherFolder.empty()) {
    std::string jre = launcherFolder + kPrivateRuntimeFolder;
    report->privateProbes.push_back({launcherFolder + kRuntimeMark,
                                     holdsJavaLibrary(launcherFolder)});
    report->privateProbes.push_back({jre + kRuntimeMark, holdsJavaLibrary(jre)});
    findPrivateRuntimeIn(launcherFolder.c_str(), &home);
  }
  if (!home.empty()) {
    report->runtimeHome = text(home);
    report->runtimeWhy = "private runtime: " + report->runtimeHome +
                         " holds bin\\java.dll (taken whatever its version)";
    return report->runtimeHome;
  }

  report->registryConsulted = true;
  REGSAM view = registryViewFor(machine, &report->registryView);
  StringList names = listRegisteredRuntimes(view);
  for (int i = 0; i < names.count(); ++i) {
    RegisteredRuntimeFact fact;
    fact.name = text(names.at(i));
    JavaVersion version = registeredRuntimeVersion(names.at(i).c_str());
    fact.version = versionText(version);
    fact.eligible =
        isEligibleRuntimeVersion(version, context.minimumVersion, context.maximumVersion);
    AnsiString javaHome;
    fact.hasJavaHome = readRegisteredRuntimeHome(names.at(i).c_str(), view, &javaHome);
    fact.javaHome = text(javaHome);
    report->registered.push_back(fact);
  }
  report->chosenRegistered =
      chooseRegisteredRuntime(names, context.minimumVersion, context.maximumVersion);
  findRegisteredRuntime(context, view, &home);
  report->runtimeHome = text(home);
  if (!report->runtimeHome.empty()) {
    report->runtimeWhy = "registered runtime " + report->registered[report->chosenRegistered].name +
                         ": the highest version in the range (" + report->requirement + ")";
  } else if (report->chosenRegistered >= 0) {
    report->runtimeWhy = "registered runtime " + report->registered[report->chosenRegistered].name +
                         " is the highest in the range but has no JavaHome; no other is tried";
  } else if (names.empty()) {
    report->runtimeWhy = "no private runtime, and no runtime registered in the " +
                         report->registryView + " registry";
  } else {
    report->runtimeWhy = "no private runtime, and no registered runtime in the range (" +
                         report->requirement + ")";
  }
  return report->runtimeHome;
}

void checkVm(const std::string& home, const std::string& launcherFolder, uint16_t machine,
             CheckReport* report) {
  for (const char* library : kVmLibraries)
    report->vmCandidates.push_back({home + library, pathExists((home + library).c_str())});
  report->vmLibrary = text(chooseVmLibrary(home.c_str()));
  if (report->vmLibrary.empty()) {
    endWithMessage(report, text(formatErrorMessage(messages::kJvmNotFoundFormat, home.c_str())));
    return;
  }
  VmLoadPrediction load = checkVmLibrary(report->vmLibrary, launcherFolder, machine, report);
  if (load.loadError) {
    endWithMessage(report, text(formatErrorMessage(messages::kVmLibraryLoadFailedFormat,
                                                   report->vmLibrary.c_str(),
                                                   static_cast<int>(load.loadError))));
  } else if (load.createMissing) {
    endWithMessage(report, text(formatErrorMessage(messages::kWindowsExceptionFormat,
                                                   messages::kCreateJavaVmMissing,
                                                   ERROR_PROC_NOT_FOUND)));
  } else if (load.defaultArgsMissing) {
    endWithMessage(report, text(formatErrorMessage(messages::kWindowsExceptionFormat,
                                                   messages::kGetDefaultInitArgsMissing,
                                                   ERROR_PROC_NOT_FOUND)));
  }
}

// The class path that the VM takes: the value of the last class path option.
std::string effectiveClassPath(const LaunchContext& context) {
  std::string value;
  for (int i = 0; i < context.vmOptions.count(); ++i) {
    std::string option = text(context.vmOptions.at(i));
    if (option.compare(0, sizeof(kClassPathOption) - 1, kClassPathOption) == 0)
      value = option.substr(sizeof(kClassPathOption) - 1);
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
                                                   entry.resolved});
  }

  std::string notFound = text(formatErrorMessage(
      messages::kMainClassNotFoundFormat, ansiToModifiedUtf8(report->mainClass).c_str()));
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
        report->problems.push_back({"mainClassMissing", "main class " + name +
                                                            " is in no class path entry"});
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
      report->problems.push_back({"mainClassMissing", location + " holds the class " +
                                                          classFile.name + ", not " + name});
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
  report->launcherSigned = image.signedImage;

  // The launcher's own rule for its module path in the ANSI code page.
  AnsiString modulePath;
  DWORD modulePathError = 0;
  bool modulePathKnown = ansiModulePathOf(launcher.c_str(), static_cast<int>(launcher.size()),
                                          &modulePath, &modulePathError);
  report->launcher = modulePathKnown ? text(modulePath) : shown;

  AnsiString folder;
  launcherFolderOfModule(report->launcher.c_str(), &folder);
  std::string launcherFolder = text(folder);
  report->currentFolder =
      request.currentFolder.empty() ? launcherFolder : fullPathOf(request.currentFolder);
  if (!isFolder(report->currentFolder)) {
    *usageError = "no such folder: " + report->currentFolder;
    return false;
  }
  // Relative paths (class path, splash) then resolve as in the launch.
  SetCurrentDirectoryA(report->currentFolder.c_str());

  StringList arguments;
  for (const std::string& argument : request.arguments) {
    arguments.append(argument.c_str(), static_cast<int>(argument.size()));
    report->arguments.push_back(argument);
  }

  if (!modulePathKnown) {
    endWithMessage(report, text(formatErrorMessage(messages::kWindowsExceptionFormat,
                                                   messages::kModulePathFailed,
                                                   static_cast<int>(modulePathError))));
    return true;
  }

  AnsiString settingsFile;
  settingsFilePathForModule(report->launcher.c_str(), &settingsFile);
  report->settingsFile = text(settingsFile);
  report->settingsFound = isFile(report->settingsFile);
  if (!report->settingsFound)
    report->problems.push_back({"settingsMissing", "no settings file " + report->settingsFile});

  report->splashSuppressed = isSplashSuppressed(arguments);
  if (!report->splashSuppressed)
    checkSplash(report->settingsFile, report);

  LaunchContext context;
  bool settingsRead;
  {
    MessageCapture capture;
    settingsRead = readLaunchSettingsFromFile(context, settingsFile.c_str());
    if (!capture.messages().empty())
      endWithMessage(report, capture.messages().front());
  }
  for (int i = 0; i < context.vmOptions.count(); ++i)
    report->vmOptions.push_back(text(context.vmOptions.at(i)));
  report->mainClass = text(context.mainClass);
  checkSettingsText(report->settingsFile, context, report);
  if (!settingsRead) {
    endSilently(report);
    return true;
  }
  report->settingsComplete = true;
  report->minimumVersion = boundText(context.minimumVersion);
  report->maximumVersion = boundText(context.maximumVersion);
  report->requirement = text(describeVersionRequirement(context));

  std::string home = checkRuntime(launcherFolder, context, image.machine, report);
  if (home.empty()) {
    endWithMessage(report, text(formatErrorMessage(messages::kJreNotFoundFormat,
                                                   report->requirement.c_str())));
  } else {
    report->runtimeRelease = releaseVersion(home);
    checkVm(home, launcherFolder, image.machine, report);
  }
  checkMainClass(context, report);
  if (report->verdict.empty())
    report->verdict = "main";
  return true;
}
