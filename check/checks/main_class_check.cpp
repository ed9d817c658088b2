#include "check/checks/main_class_check.h"

#include <vector>

#include "base/ascii.h"
#include "check/formats/class_file.h"
#include "check/checks/class_path.h"
#include "vm/java_main.h"

namespace {

// The relative entries of the expanded class paths that were wildcards.
std::vector<std::string> relativeWildcards(
    const std::vector<std::pair<std::string, std::string>>& expansions) {
  std::vector<std::string> found;
  for (const auto& expansion : expansions) {
    for (const std::string& entry : classPathEntries(expansion.first)) {
      bool wildcard = entry.back() == '*' &&
                      (entry.size() == 1 || entry[entry.size() - 2] == '\\' ||
                       entry[entry.size() - 2] == '/');
      if (wildcard && isRelativePath(entry))
        found.push_back(entry);
    }
  }
  return found;
}

// Whether a jar came from one of those wildcards: its folder's, with no
// further separator.
bool fromWildcard(const std::vector<std::string>& wildcards, const std::string& entry) {
  for (const std::string& wildcard : wildcards) {
    std::string folder = wildcard.substr(0, wildcard.size() - 1);
    if (entry.compare(0, folder.size(), folder) == 0 &&
        entry.find_first_of("\\/", folder.size()) == std::string::npos)
      return true;
  }
  return false;
}

void checkEntries(ClassPath& classPath,
                  const std::vector<std::pair<std::string, std::string>>& expansions,
                  Findings* findings) {
  // A relative wildcard is noted as written, in place of the jars it gave.
  std::vector<std::string> wildcards = relativeWildcards(expansions);
  for (const std::string& wildcard : wildcards)
    findings->note(FindingKind::kRelativePath, "class path entry " + wildcard +
                                                   " follows the current folder" +
                                                   launcherFolderHint(wildcard));
  for (const ClassPathEntryFact& entry : classPath.entries()) {
    if (entry.wildcard)
      findings->problem(FindingKind::kWildcard,
                        "class path entry " + entry.entry +
                            " holds a * that is no wildcard: only an entry that is * or ends "
                            "in \\* stands for a folder's jars; the VM looks for a file of "
                            "that name");
    else if (entry.kind == EntryKind::kMissing)
      findings->problem(FindingKind::kClassPathEntryMissing,
                        "class path entry " + entry.entry + " does not exist: " + entry.resolved);
    if (entry.kind == EntryKind::kDamaged)
      findings->problem(FindingKind::kDamagedJar,
                        entry.resolved + ": " + entry.damage + "; the VM skips it");
    if (entry.relative && !fromWildcard(wildcards, entry.entry))
      findings->note(FindingKind::kRelativePath, "class path entry " + entry.entry +
                                                     " follows the current folder: " +
                                                     entry.resolved +
                                                     launcherFolderHint(entry.entry));
  }
}

std::string javaOf(int classVersion) {
  return "Java " + std::to_string(featureReleaseOfClassVersion(classVersion));
}

// The other main found in the class or a superclass, by java's order.
struct OtherMain {
  unsigned forms = 0;
  std::string declaredBy[4];
  bool instantiable = false;
};

}  // namespace

const char* mainFormName(MainForm form) {
  switch (form) {
    case MainForm::kStaticWithArguments:
      return "static main(String[])";
    case MainForm::kInstanceWithArguments:
      return "instance main(String[])";
    case MainForm::kStaticWithoutArguments:
      return "static main()";
    case MainForm::kInstanceWithoutArguments:
      return "instance main()";
  }
  return "";
}

namespace {

// A class without static main(String[]): whether the runtime's Java
// launches the other main it has, or how the launch ends without it.
MainClassOutcome checkOtherMain(const std::string& mainClass, const OtherMain& other,
                                const std::string& runtimeRelease, bool preview,
                                MainClassReport* report, Findings* findings) {
  MainForm form = MainForm::kInstanceWithArguments;
  while (!(other.forms & (1u << static_cast<unsigned>(form))))
    form = static_cast<MainForm>(static_cast<unsigned>(form) + 1);
  report->mainFormFound = true;
  report->mainForm = form;
  report->mainMethodClass = other.declaredBy[static_cast<unsigned>(form)];
  int feature = featureReleaseOf(runtimeRelease.c_str());
  std::string found = mainClass + " has " + mainFormName(form) + " (declared by " +
                      report->mainMethodClass + ")";
  const char* needs = "Java 25 and later launch it, Java 21 to 24 only with --enable-preview";
  if (!launchesMainForm(feature, preview, form)) {
    findings->problem(FindingKind::kMainMethodMissing,
                      found + " and no static main(String[]): " + needs + "; " +
                          (feature ? "the runtime's Java " + runtimeRelease + " does not"
                                   : std::string("the runtime's version is not known")) +
                          (preview || feature < kMainFormsPreviewFeature || feature >= kMainFormsFeature
                               ? ""
                               : " without --enable-preview") +
                          ": NoSuchMethodError, and the launcher exits with -1");
    return MainClassOutcome::kNoMainMethod;
  }
  if (form != MainForm::kStaticWithoutArguments && !other.instantiable) {
    findings->problem(FindingKind::kMainMethodMissing,
                      found + ", but java makes no object of it (abstract, or no constructor "
                              "without parameters that is not private): NoSuchMethodError, and "
                              "the launcher exits with -1");
    return MainClassOutcome::kNoMainMethod;
  }
  report->mainMethodFound = true;
  return MainClassOutcome::kMainFound;
}

}  // namespace

MainClassOutcome checkMainClass(const std::string& classPathValue, const std::string& mainClass,
                                const std::string& runtimeRelease, bool preview,
                                const ModuleSearch& modules,
                                const std::vector<std::pair<std::string, std::string>>& expansions,
                                MainClassReport* report, Findings* findings) {
  report->classPath = classPathValue;
  ClassPath classPath(classPathValue);
  ClassPath modulePath(modules.modules);
  checkEntries(classPath, expansions, findings);

  MainClassOutcome outcome = MainClassOutcome::kNoMainMethod;
  OtherMain other;
  std::string name = mainClass;
  std::vector<std::string> seen;
  for (bool isMainClass = true;; isMainClass = false) {
    Bytes bytes;
    std::string location, readError;
    int entry = -1;
    bool found = classPath.find(name, &bytes, &location, &readError, &entry);
    bool inModule = false;
    if (!found && readError.empty() && !modules.modules.empty()) {
      int moduleEntry = -1;
      found = inModule = modulePath.find(name, &bytes, &location, &readError, &moduleEntry);
      if (found)
        location = "module path: " + location;
    }
    // Started as the java command starts a JavaFX application without main.
    if (!isMainClass && name == kJavaFxApplicationClass) {
      if (!found)
        findings->note(FindingKind::kSuperclass,
                       name + " is not on the class path; taken to be the runtime's JavaFX");
      report->mainMethodFound = true;
      report->mainMethodClass = name + " (Application.launch, as for java)";
      outcome = MainClassOutcome::kMainFound;
      break;
    }
    if (!found && readError.empty()) {
      if (isMainClass && modules.runtimeImage) {
        findings->note(FindingKind::kRuntimeImage,
                       "main class " + name + " is in no class path entry and in no module of "
                       "the module path; a module of the runtime's image (lib\\modules) may "
                       "hold it, which the check does not read");
        outcome = MainClassOutcome::kMainFound;
        break;
      }
      if (!isMainClass) {
        findings->note(FindingKind::kSuperclass,
                       name + " is not on the class path; taken to be the runtime's, without main");
        break;
      }
      std::string other, otherLocation;
      std::string detail = "main class " + name + " is in no class path entry";
      if (classPath.findOtherCase(name, &other, &otherLocation))
        detail += "; there is " + other + " (" + otherLocation +
                  "), whose name differs only in letter case: the VM takes names as they are "
                  "written";
      findings->problem(FindingKind::kMainClassMissing, detail);
      outcome = MainClassOutcome::kClassNotFound;
      break;
    }
    if (isMainClass) {
      report->location = location;
      if (!inModule)
        classPath.entries()[entry].holdsMainClass = true;
    }
    ClassFile classFile;
    std::string error = readError;
    if (!found || !readClassFile(bytes, &classFile, &error)) {
      findings->problem(readError.empty() ? FindingKind::kMainClassMissing
                                          : FindingKind::kDamagedJar,
                        location + ": " + error);
      outcome = MainClassOutcome::kClassNotFound;
      break;
    }
    if (classFile.name != name) {
      bool caseOnly = lowerAscii(classFile.name) == lowerAscii(name);
      findings->problem(FindingKind::kMainClassMissing,
                        location + " holds the class " + classFile.name + ", not " + name +
                            (caseOnly ? ": the names differ only in letter case, and the VM "
                                        "takes them as they are written"
                                      : ""));
      outcome = MainClassOutcome::kClassNotFound;
      break;
    }
    if (isMainClass)
      report->version = classFile.majorVersion;
    int feature = featureReleaseOf(runtimeRelease.c_str());
    if (feature > 0 && classFile.majorVersion > newestClassVersion(feature)) {
      std::string newest = std::to_string(newestClassVersion(feature));
      std::string version = std::to_string(classFile.majorVersion);
      findings->problem(FindingKind::kClassVersion,
                        location + " has class-file version " + version + " (" +
                            javaOf(classFile.majorVersion) + "), newer than the runtime's " +
                            runtimeRelease + " loads (" + newest +
                            "): UnsupportedClassVersionError");
      // Its main method is never looked for: the class does not load.
      report->unloadable = name + " has class-file version " + version + " (" +
                           javaOf(classFile.majorVersion) + "), which the runtime's Java " +
                           runtimeRelease + " cannot load (it loads up to " + newest + ")";
      outcome = MainClassOutcome::kClassNotFound;
      break;
    }
    if (classFile.hasStaticMain) {
      report->mainMethodFound = true;
      report->mainFormFound = true;
      report->mainMethodClass = name;
      outcome = MainClassOutcome::kMainFound;
      break;
    }
    if (isMainClass)
      other.instantiable = classFile.instantiable;
    for (unsigned form = 0; form < 4; ++form) {
      if ((classFile.otherMains & (1u << form)) && !(other.forms & (1u << form)))
        other.declaredBy[form] = name;
    }
    other.forms |= classFile.otherMains;
    // GetStaticMethodID finds a static main declared by a superclass too.
    if (classFile.superName.empty() || classFile.superName.compare(0, 5, "java/") == 0)
      break;
    seen.push_back(name);
    bool circle = false;
    for (const std::string& earlier : seen) {
      if (earlier == classFile.superName && !circle) {
        // The VM refuses the class (ClassCircularityError).
        findings->problem(FindingKind::kMainClassMissing,
                          name + " and its superclasses go round in a circle through " + earlier);
        circle = true;
      }
    }
    if (circle) {
      outcome = MainClassOutcome::kClassNotFound;
      break;
    }
    name = classFile.superName;
  }
  report->entries = classPath.entries();
  if (outcome == MainClassOutcome::kNoMainMethod && other.forms)
    return checkOtherMain(mainClass, other, runtimeRelease, preview, report, findings);
  if (outcome == MainClassOutcome::kNoMainMethod)
    findings->problem(FindingKind::kMainMethodMissing,
                      mainClass +
                          " declares no static main([Ljava/lang/String;)V: the VM leaves "
                          "NoSuchMethodError pending and the launcher exits with -1 without a "
                          "message");
  return outcome;
}
