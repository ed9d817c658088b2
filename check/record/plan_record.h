#ifndef PELLWORTH_CHECK_PLAN_RECORD_H_
#define PELLWORTH_CHECK_PLAN_RECORD_H_

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "check/record/java_option_report.h"
#include "common/java_version.h"
#include "common/launch_observer.h"

// What the launch's plan told, fact by fact, kept as the check's own copies.

struct SettingFact {
  const SettingName* name;
  std::string value;
  bool expandable = false;
  std::string expanded;  // when expandable
};

struct PathFact {
  std::string path;
  bool present = false;
};

struct RegisteredRuntimeFact {
  std::string name;  // the key's name
  JavaVersion version;
  bool inRange = false;
  // Passed over for the next lower one: its VM library is of another machine.
  std::string passedOverLibrary;
  std::string passedOverMachine;
};

// A candidate of the search for installed runtimes, as the search weighed it.
struct InstalledRuntimeFact {
  std::string source;  // the source it came from: a registry key, JAVA_HOME, PATH
  std::string origin;  // its registry key, JAVA_HOME, or the PATH entry
  std::string folder;  // the folder the source names
  std::string home;    // the runtime's home when it holds java.dll, else ""
  bool releaseRead = false;
  std::string release;  // JAVA_VERSION of its release file, when read
  JavaVersion version;  // 0.0.0.0 for none
  bool hasVmLibrary = false;
  uint16_t machine = 0;  // of its VM library, 0 when unreadable
  RuntimeVerdict verdict = RuntimeVerdict::kNoFolder;
};

// One fact in the generic form of the JSON's steps: every fact of the plan
// shows there, also one that the report has no place of its own for.
enum class StepEvent : unsigned char { kSetting, kValue, kProbe, kCandidate, kChoice };

struct StepFact {
  LaunchStep step;
  StepEvent event;
  std::string name;   // setting: "[Section] Key"; value and candidate: the name
  std::string value;  // setting, value, choice: the text; probe: the path
  bool present = false;  // probe
  JavaVersion version;   // candidate
  bool eligible = false;  // candidate
};

struct PlanRecord {
  std::string modulePath;
  std::string settingsFile;
  bool splashTold = false;
  SplashDecision splash = SplashDecision::kNotConfigured;
  std::vector<SettingFact> settings;

  // The settings read whole.
  bool settingsRead = false;
  std::string classPath;  // the value of the class path option that the VM takes
  std::string mainClass;
  JavaVersion minimum;
  JavaVersion maximum;

  std::vector<PathFact> privateProbes;
  bool registryConsulted = false;
  std::vector<RegisteredRuntimeFact> registered;
  int chosenRegistered = -1;
  bool chosenHomePresent = false;
  bool installedSearched = false;
  std::vector<std::string> installedSources;
  std::vector<InstalledRuntimeFact> installed;
  int chosenInstalled = -1;
  std::string requirement;
  RuntimeSource runtimeSource = RuntimeSource::kNone;
  std::string runtimeHome;  // "" when none
  std::vector<PathFact> vmCandidates;
  std::string vmLibrary;  // "" when none

  // The VM parameters read as the java command reads them, the class paths
  // whose wildcards were expanded (as written, as passed), and the order of
  // the VM libraries with the -server or -client that set it.
  std::vector<JavaOptionRewrite> javaOptions;
  std::vector<std::pair<std::string, std::string>> classPathExpansions;
  bool serverFirst = false;
  std::string vmVariantOption;

  std::vector<StepFact> steps;

  // The value of a setting as read, null when the plan did not read it.
  const SettingFact* setting(const SettingName& name) const {
    for (const SettingFact& fact : settings) {
      if (fact.name == &name)
        return &fact;
    }
    return nullptr;
  }
};

#endif  // PELLWORTH_CHECK_PLAN_RECORD_H_
