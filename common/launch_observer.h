#ifndef PELLWORTH_COMMON_LAUNCH_OBSERVER_H_
#define PELLWORTH_COMMON_LAUNCH_OBSERVER_H_

#include "common/java_option_facts.h"
#include "common/java_version.h"

// Told what a launch looks at and decides, step by step, as it happens: a
// program that explains a launch listens; the launcher itself passes none
// (null), and nothing it does depends on one being there. Every text is
// borrowed for the call only. `step` is one of the names below.
class LaunchObserver {
 public:  // A value of the settings file as read, missing ones as "".
  virtual void setting(const char* section, const char* key, const char* value) = 0;
  // A value of the settings file as the launch uses it, its %...% tokens
  // expanded; told after setting() for each value that may hold them. An
  // observer that has no use for it need not take it.
  virtual void expandedSetting(const char*, const char*, const char*) {}
  // A value the launch has made: the module path, a phrase.
  virtual void value(const char* step, const char* name, const char* value) = 0;
  // A file or folder looked for, and whether it was there.
  virtual void probe(const char* step, const char* path, bool present) = 0;
  // A candidate weighed: its name, its version, whether it may be chosen.
  virtual void candidate(const char* step, const char* name, const JavaVersion& version,
                         bool eligible) = 0;
  // What the step settled on: a name, a path, or "" for nothing.
  virtual void choice(const char* step, const char* chosen) = 0;
  // An option of the VM parameters that the java command would read itself,
  // as the launch reads it.
  virtual void javaOption(const JavaOptionFact&) {}
  // A class path with wildcard entries, as the VM gets it.
  virtual void classPathExpansion(const ClassPathExpansionFact&) {}
  // The order in which the VM libraries are tried, and what set it.
  virtual void vmLibraryOrder(const VmLibraryOrderFact&) {}

 protected:
  // Never deleted through this interface.
  ~LaunchObserver() = default;
};

// The steps of a launch, in their order.
namespace steps {
constexpr char kCommandLine[] = "commandLine";
constexpr char kModulePath[] = "modulePath";
constexpr char kSettingsFile[] = "settingsFile";
constexpr char kSplash[] = "splash";
constexpr char kSettings[] = "settings";
constexpr char kPrivateRuntime[] = "privateRuntime";
constexpr char kRegisteredRuntime[] = "registeredRuntime";
constexpr char kInstalledRuntime[] = "installedRuntime";
constexpr char kVersionRequirement[] = "versionRequirement";
constexpr char kRuntime[] = "runtime";
constexpr char kVmLibrary[] = "vmLibrary";
}  // namespace steps

// The calls the stages make, doing nothing without an observer.
inline void observeSetting(LaunchObserver* observer, const char* section, const char* key,
                           const char* value) {
  if (observer)
    observer->setting(section, key, value);
}
inline void observeExpandedSetting(LaunchObserver* observer, const char* section,
                                   const char* key, const char* value) {
  if (observer)
    observer->expandedSetting(section, key, value);
}
inline void observeValue(LaunchObserver* observer, const char* step, const char* name,
                         const char* value) {
  if (observer)
    observer->value(step, name, value);
}
inline void observeProbe(LaunchObserver* observer, const char* step, const char* path,
                         bool present) {
  if (observer)
    observer->probe(step, path, present);
}
inline void observeCandidate(LaunchObserver* observer, const char* step, const char* name,
                             const JavaVersion& version, bool eligible) {
  if (observer)
    observer->candidate(step, name, version, eligible);
}
inline void observeChoice(LaunchObserver* observer, const char* step, const char* chosen) {
  if (observer)
    observer->choice(step, chosen);
}

inline void observeJavaOption(LaunchObserver* observer, const JavaOptionFact& fact) {
  if (observer)
    observer->javaOption(fact);
}
inline void observeClassPathExpansion(LaunchObserver* observer,
                                      const ClassPathExpansionFact& fact) {
  if (observer)
    observer->classPathExpansion(fact);
}
inline void observeVmLibraryOrder(LaunchObserver* observer, const VmLibraryOrderFact& fact) {
  if (observer)
    observer->vmLibraryOrder(fact);
}

#endif  // PELLWORTH_COMMON_LAUNCH_OBSERVER_H_
