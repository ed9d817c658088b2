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

namespace {

// Where a class of the walk is, looked for as the VM's loaders look: the
// class path first, then the module path when the class path has no word of
// it.
struct ClassLookup {
  bool found = false;
  bool inModule = false;
  Bytes bytes;
  std::string location;
  std::string readError;
  int entry = -1;  // of the class path, when found there
};

ClassLookup findClass(ClassPath& classPath, ClassPath& modulePath, const ModuleSearch& modules,
                      const std::string& name) {
  ClassLookup lookup;
  lookup.found =
      classPath.find(name, &lookup.bytes, &lookup.location, &lookup.readError, &lookup.entry);
  if (!lookup.found && lookup.readError.empty() && !modules.modules.empty()) {
    int moduleEntry = -1;
    lookup.found = lookup.inModule = modulePath.find(name, &lookup.bytes, &lookup.location,
                                                     &lookup.readError, &moduleEntry);
    if (lookup.found)
      lookup.location = "module path: " + lookup.location;
  }
  return lookup;
}

// The end of the walk at a class that no entry holds.
MainClassOutcome classNotFound(ClassPath& classPath, const ModuleSearch& modules,
                               const std::string& name, bool isMainClass, Findings* findings) {
  if (isMainClass && modules.runtimeImage) {
    findings->note(FindingKind::kRuntimeImage,
                   "main class " + name + " is in no class path entry and in no module of "
                   "the module path; a module of the runtime's image (lib\\modules) may "
                   "hold it, which the check does not read");
    return MainClassOutcome::kMainFound;
  }
  if (!isMainClass) {
    findings->note(FindingKind::kSuperclass,
                   name + " is not on the class path; taken to be the runtime's, without main");
    return MainClassOutcome::kNoMainMethod;
  }
  std::string other, otherLocation;
  std::string detail = "main class " + name + " is in no class path entry";
  if (classPath.findOtherCase(name, &other, &otherLocation))
    detail += "; there is " + other + " (" + otherLocation +
              "), whose name differs only in letter case: the VM takes names as they are "
              "written";
  findings->problem(FindingKind::kMainClassMissing, detail);
  return MainClassOutcome::kClassNotFound;
}

// Reads the class found for `name`; false, the problem told, when its bytes
// cannot be read or hold another class.
bool readFoundClass(const ClassLookup& lookup, const std::string& name, ClassFile* classFile,
                    Findings* findings) {
  std::string error = lookup.readError;
  if (!lookup.found || !readClassFile(lookup.bytes, classFile, &error)) {
    findings->problem(lookup.readError.empty() ? FindingKind::kMainClassMissing
                                               : FindingKind::kDamagedJar,
                      lookup.location + ": " + error);
    return false;
  }
  if (classFile->name != name) {
    bool caseOnly = lowerAscii(classFile->name) == lowerAscii(name);
    findings->problem(FindingKind::kMainClassMissing,
                      lookup.location + " holds the class " + classFile->name + ", not " + name +
                          (caseOnly ? ": the names differ only in letter case, and the VM "
                                      "takes them as they are written"
                                    : ""));
    return false;
  }
  return true;
}

// Whether the runtime's Java loads the class's version; when not, the
// problem is told and the report keeps why the class never loads.
bool loadsClassVersion(const ClassLookup& lookup, const std::string& name,
                       const ClassFile& classFile, const std::string& runtimeRelease,
                       MainClassReport* report, Findings* findings) {
  int feature = featureReleaseOf(runtimeRelease.c_str());
  if (feature <= 0 || classFile.majorVersion <= newestClassVersion(feature))
    return true;
  std::string newest = std::to_string(newestClassVersion(feature));
  std::string version = std::to_string(classFile.majorVersion);
  findings->problem(FindingKind::kClassVersion,
                    lookup.location + " has class-file version " + version + " (" +
                        javaOf(classFile.majorVersion) + "), newer than the runtime's " +
                        runtimeRelease + " loads (" + newest + "): UnsupportedClassVersionError");
  // Its main method is never looked for: the class does not load.
  report->unloadable = name + " has class-file version " + version + " (" +
                       javaOf(classFile.majorVersion) + "), which the runtime's Java " +
                       runtimeRelease + " cannot load (it loads up to " + newest + ")";
  return false;
}

// Adds the class's other mains to those met lower in the walk: each form is
// the first class's that declares it.
void addOtherMains(const ClassFile& classFile, const std::string& name, OtherMain* other) {
  for (unsigned form = 0; form < 4; ++form) {
    if ((classFile.otherMains & (1u << form)) && !(other->forms & (1u << form)))
      other->declaredBy[form] = name;
  }
  other->forms |= classFile.otherMains;
}

// Whether the superclass is a class the walk has seen, the VM refusing the
// class then (ClassCircularityError); the problem is told.
bool goesRoundInACircle(const std::vector<std::string>& seen, const std::string& name,
                        const std::string& superName, Findings* findings) {
  for (const std::string& earlier : seen) {
    if (earlier == superName) {
      findings->problem(FindingKind::kMainClassMissing,
                        name + " and its superclasses go round in a circle through " + earlier);
      return true;
    }
  }
  return false;
}

// Walks from the main class up its superclasses (GetStaticMethodID finds a
// static main declared by a superclass too) until static main(String[]) or
// the walk's end, gathering the other mains met on the way.
MainClassOutcome walkToStaticMain(ClassPath& classPath, ClassPath& modulePath,
                                  const ModuleSearch& modules, const std::string& mainClass,
                                  const std::string& runtimeRelease, OtherMain* other,
                                  MainClassReport* report, Findings* findings) {
  std::string name = mainClass;
  std::vector<std::string> seen;
  for (bool isMainClass = true;; isMainClass = false) {
    ClassLookup lookup = findClass(classPath, modulePath, modules, name);
    // Started as the java command starts a JavaFX application without main.
    if (!isMainClass && name == kJavaFxApplicationClass) {
      if (!lookup.found)
        findings->note(FindingKind::kSuperclass,
                       name + " is not on the class path; taken to be the runtime's JavaFX");
      report->mainMethodFound = true;
      report->mainMethodClass = name + " (Application.launch, as for java)";
      return MainClassOutcome::kMainFound;
    }
    if (!lookup.found && lookup.readError.empty())
      return classNotFound(classPath, modules, name, isMainClass, findings);
    if (isMainClass) {
      report->location = lookup.location;
      if (!lookup.inModule)
        classPath.entries()[lookup.entry].holdsMainClass = true;
    }
    ClassFile classFile;
    if (!readFoundClass(lookup, name, &classFile, findings))
      return MainClassOutcome::kClassNotFound;
    if (isMainClass)
      report->version = classFile.majorVersion;
    if (!loadsClassVersion(lookup, name, classFile, runtimeRelease, report, findings))
      return MainClassOutcome::kClassNotFound;
    if (classFile.hasStaticMain) {
      report->mainMethodFound = true;
      report->mainFormFound = true;
      report->mainMethodClass = name;
      return MainClassOutcome::kMainFound;
    }
    if (isMainClass)
      other->instantiable = classFile.instantiable;
    addOtherMains(classFile, name, other);
    if (classFile.superName.empty() || classFile.superName.compare(0, 5, "java/") == 0)
      return MainClassOutcome::kNoMainMethod;
    seen.push_back(name);
    if (goesRoundInACircle(seen, name, classFile.superName, findings))
      return MainClassOutcome::kClassNotFound;
    name = classFile.superName;
  }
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

  OtherMain other;
  MainClassOutcome outcome = walkToStaticMain(classPath, modulePath, modules, mainClass,
                                              runtimeRelease, &other, report, findings);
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
