#ifndef PELLWORTH_CHECK_CHECK_REPORT_H_
#define PELLWORTH_CHECK_CHECK_REPORT_H_

#include <string>

#include "common/main_form.h"
#include <vector>

#include "check/formats/dpi_awareness.h"
#include "check/report/findings.h"
#include "check/record/launcher_facts.h"
#include "check/record/plan_record.h"
#include "check/record/vm_start_fact.h"

// Everything the check found out about one launch, in the launcher's ANSI
// code page: what was asked, what the plan told, what the check made of it.
// Written by the text and JSON writers, which alone turn its enums into
// words; nothing reads it back as an input.

enum class EntryKind : unsigned char { kFolder, kJar, kDamaged, kMissing };

struct ClassPathEntryFact {
  std::string entry;     // as written
  std::string resolved;  // full path against the launch's current folder
  EntryKind kind = EntryKind::kMissing;
  bool wildcard = false;
  bool relative = false;
  bool holdsMainClass = false;
  std::string damage;    // why a jar could not be read
};

// The splash bitmap as the check host measured it.
struct SplashReport {
  std::string file;  // "" when none is configured (or it was not read)
  std::string fullPath;
  bool loads = false;
  bool shadow = false;
  int width = 0;
  int height = 0;
  // As the launcher would show it here: the DPI it sizes the window by, the
  // file it takes (the @2x one from 150 % on) and the window's size.
  int dpi = 0;
  std::string shownFile;
  bool doubleSize = false;
  int shownWidth = 0;
  int shownHeight = 0;
};

// The chosen VM library, read as data.
struct VmLibraryReport {
  std::string machine;        // as the report shows it
  uint16_t imageMachine = 0;  // the image's, 0 when none was read
  bool readable = false;
  bool hasCreateExport = false;
  bool hasDefaultArgsExport = false;
  std::vector<std::string> imports;
  std::vector<std::string> missingDependencies;
  std::string systemFolder;  // where the library's system DLLs are looked for
};

// The class path and the main class, as the VM's system class loader would
// find them.
struct MainClassReport {
  std::string classPath;
  std::vector<ClassPathEntryFact> entries;
  std::string location;  // "" when not found
  int version = 0;       // class-file major version, 0 when unread
  bool mainMethodFound = false;
  std::string mainMethodClass;  // the class that declares it
  // The form of the main found, launched or not (with mainMethodClass).
  bool mainFormFound = false;
  MainForm mainForm = MainForm::kStaticWithArguments;
  std::string unloadable;       // why the runtime cannot load the class, "" when it can
};

// The form as the report names it: "static main(String[])", "instance main()"...
const char* mainFormName(MainForm form);

// kVmExit: the VM ends the process during its start (found by --start-vm).
enum class Verdict : unsigned char { kMain, kMessage, kSilent, kVmExit };

struct CheckReport {
  // What was asked.
  LauncherFacts launcher;
  std::string currentFolder;
  std::vector<std::string> arguments;

  // What the plan told, and the settings file it named.
  PlanRecord plan;
  bool settingsFound = false;
  std::vector<std::string> vmOptions;
  std::string mainClass;
  std::string minimumVersion;  // "" until the settings were read whole
  std::string maximumVersion;

  SplashReport splash;
  std::string registryView;  // "32-bit" or "64-bit"
  std::string runtimeWhy;
  std::string runtimeRelease;  // JAVA_VERSION of its release file, "" without one
  VmLibraryReport vm;
  VmStartFact vmStart;  // with --start-vm: what the VM said as it started
  MainClassReport main;

  // The outcome.
  Verdict verdict = Verdict::kMain;
  // When verdict is kMessage: the box's text, or what a console launcher
  // writes to standard error (the same text with a final line feed).
  std::string message;
  // When verdict is kVmExit: whether the VM exits (with that status) or
  // gives up (abort).
  bool vmExits = false;
  int vmExitStatus = 0;
  Findings findings;
};

#endif  // PELLWORTH_CHECK_CHECK_REPORT_H_
