#ifndef PELLWORTH_CHECK_CHECK_REPORT_H_
#define PELLWORTH_CHECK_CHECK_REPORT_H_

#include <string>
#include <utility>
#include <vector>

#include "check/dpi_awareness.h"
#include "check/launcher_brand.h"

// Everything the check found out about one launch, in the launcher's ANSI
// code page. Filled by predictLaunch, written by the text and JSON writers.

struct Finding {
  std::string kind;    // settingsMissing, wildcard, ... (problems); relativePath (notes)
  std::string detail;
};

struct PathFact {
  std::string path;
  bool present = false;
};

struct RegisteredRuntimeFact {
  std::string name;     // the key's name
  std::string version;  // as parsed, all four components
  bool eligible = false;
  bool javaHomeRead = false;  // only the chosen runtime's JavaHome is read
  bool hasJavaHome = false;
  std::string javaHome;
};

// A candidate of the search for installed runtimes, as the search told it.
struct InstalledRuntimeFact {
  std::string source;   // the source it came from: a registry key, JAVA_HOME, PATH
  std::string origin;   // its registry key, JAVA_HOME, or the PATH entry
  std::string folder;   // the folder the source names
  std::string home;     // the runtime's home when it holds java.dll, else ""
  bool releaseRead = false;
  std::string release;  // JAVA_VERSION of its release file, when read
  std::string version;  // all four components; "" for none
  std::string machine;  // of its VM library, "" when none was read
  std::string verdict;  // taken, inRange, outOfRange, otherBitness, noJavaDll, ...
};

struct ClassPathEntryFact {
  std::string entry;     // as written
  std::string resolved;  // full path against the launch's current folder
  std::string kind;      // "folder", "jar", "missing"
  bool wildcard = false;
  bool relative = false;
  bool holdsMainClass = false;
  std::string damage;    // why a jar could not be read
};

// One fact that the launch's plan told, as it told it: every step of the
// plan shows here, also one that the report has no place of its own for.
struct StepFact {
  std::string step;
  std::string event;  // "setting", "value", "probe", "candidate", "choice"
  std::string name;   // setting: "[Section] Key"; value and candidate: the name
  std::string value;  // setting, value, choice: the text; probe: the path
  bool present = false;  // probe
  std::string version;   // candidate, all four components
  bool eligible = false;  // candidate
};

struct CheckReport {
  // What was asked.
  std::string launcher;
  std::string launcherMachine;
  // "gui", or "console" for the console twin (from the PE subsystem): no
  // splash, and the message written to standard error in place of the box.
  std::string launcherKind;
  bool launcherSigned = false;  // carries an Authenticode signature (not verified)
  bool launcherManifest = false;  // has an application manifest
  DpiAwareness launcherDpi;       // what the manifest declares about DPI
  std::string downloadPage;  // its download page resource, "" without one that a build writes
  LauncherBrand launcherBrand;  // its version details, icon and manifest identity
  std::string currentFolder;
  std::vector<std::string> arguments;

  // Settings.
  std::string settingsFile;
  bool settingsFound = false;
  std::vector<std::pair<std::string, std::string>> settings;  // "[Section] Key", value
  // The values that may hold %...% tokens, as expanded: "[Section] Key", value.
  std::vector<std::pair<std::string, std::string>> expandedSettings;
  bool settingsComplete = false;  // class path and main class were given
  std::vector<std::string> vmOptions;
  std::string mainClass;
  std::string minimumVersion;
  std::string maximumVersion;
  std::string requirement;

  // Splash.
  bool splashSuppressed = false;
  std::string splashFile;  // "" when none is configured (or it was not read)
  std::string splashFullPath;
  bool splashLoads = false;
  bool splashShadow = false;
  int splashWidth = 0;
  int splashHeight = 0;
  // As the launcher would show it here: the DPI it sizes the window by, the
  // file it takes (the @2x one from 150 % on) and the window's size.
  int splashDpi = 0;
  std::string splashShownFile;
  bool splashDoubleSize = false;
  int splashShownWidth = 0;
  int splashShownHeight = 0;

  // Runtime.
  std::vector<PathFact> privateProbes;
  bool registryConsulted = false;
  std::string registryView;
  std::vector<RegisteredRuntimeFact> registered;
  int chosenRegistered = -1;
  bool installedSearched = false;  // no registered runtime was in the range
  std::vector<std::string> installedSources;
  std::vector<InstalledRuntimeFact> installed;
  int chosenInstalled = -1;
  std::string runtimeHome;  // "" when none
  std::string runtimeWhy;
  std::string runtimeRelease;  // JAVA_VERSION of its release file, "" without one

  // VM library.
  std::vector<PathFact> vmCandidates;
  std::string vmLibrary;  // "" when none
  std::string vmMachine;
  bool vmReadable = false;
  bool hasCreateExport = false;
  bool hasDefaultArgsExport = false;
  std::vector<std::string> vmImports;
  std::vector<std::string> missingDependencies;
  std::string systemFolder;  // where the library's system DLLs are looked for

  // Class path and main class.
  std::string classPath;
  std::vector<ClassPathEntryFact> classPathEntries;
  std::string mainClassLocation;  // "" when not found
  int mainClassVersion = 0;       // class-file major version, 0 when unread
  bool mainMethodFound = false;
  std::string mainMethodClass;    // the class that declares it
  std::string mainClassUnloadable;  // why the runtime cannot load the class, "" when it can

  // The outcome.
  std::string verdict;  // "main", "message", "silent"
  // When verdict is "message": the box's text, or what a console launcher
  // writes to standard error (the same text with a final line feed).
  std::string message;
  std::vector<Finding> problems;
  std::vector<Finding> notes;
  std::vector<StepFact> steps;
};

#endif  // PELLWORTH_CHECK_CHECK_REPORT_H_
