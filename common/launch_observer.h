#ifndef PELLWORTH_COMMON_LAUNCH_OBSERVER_H_
#define PELLWORTH_COMMON_LAUNCH_OBSERVER_H_

#include "common/java_option_facts.h"
#include "common/java_version.h"

// The steps of a launch, in their order.
enum class LaunchStep : unsigned char {
  kCommandLine,
  kModulePath,
  kSettingsFile,
  kSplash,
  kSettings,
  kPrivateRuntime,
  kRegisteredRuntime,
  kInstalledRuntime,
  kVersionRequirement,
  kRuntime,
  kVmLibrary,
};
const int kLaunchStepCount = static_cast<int>(LaunchStep::kVmLibrary) + 1;

// Where a value lives in the settings file (config/settings_schema.h names
// every one).
struct SettingName {
  const char* section;
  const char* key;
};

// One value of the settings file as read ("" when missing) and, for a value
// that may hold %...% tokens, as the launch uses it (null for one that may
// not).
struct SettingRead {
  const SettingName& name;
  const char* value;
  const char* expanded;
};

// What became of the splash.
enum class SplashDecision : unsigned char {
  kShown,          // its bitmap was handed to the host
  kNotConfigured,  // no bitmap named
  kSuppressed,     // by -nosplash or /nosplash
  kConsole,        // a launcher that never shows one, and reads no [Display]
};

// A file or folder looked for, and whether it was there.
struct PathProbe {
  LaunchStep step;
  const char* path;
  bool present;
};

// The launch settings, read whole: the class path that the VM takes (the
// value of the last class path option), the main class with slashes, the
// range.
struct LaunchSettingsRead {
  const char* classPath;
  const char* mainClass;
  const JavaVersion& minimum;
  const JavaVersion& maximum;
};

// A runtime registered under the settings' own key.
struct RegisteredCandidate {
  int index;         // of the candidates, in the order told
  const char* name;  // the key's name
  const JavaVersion& version;
  bool inRange;
};

// The registered runtime chosen: the highest in the range ("" and -1 for
// none), and whether its JavaHome could be read (only the chosen one's is
// read).
struct RegisteredChoice {
  int index;  // the candidate's
  const char* name;
  bool homePresent;
};

// A registered runtime in the range passed over for the next lower one: its VM
// library is built for another machine than the launcher's.
struct RegisteredPassedOver {
  const char* name;
  const char* vmLibrary;
  unsigned short machine;
};

// What the search for installed runtimes says of a candidate.
enum class RuntimeVerdict : unsigned char {
  kInRange,
  kOutOfRange,
  kOtherBitness,
  kNoJavaDll,
  kNoVersion,
  kNoVmLibrary,
  kNotAbsolute,
  kNoFolder,
};
const int kRuntimeVerdictCount = static_cast<int>(RuntimeVerdict::kNoFolder) + 1;

// A runtime home that a candidate folder holds, with the JAVA_VERSION of its
// release file (null when the version comes from a registry key instead).
struct InstalledHome {
  const char* home;
  const char* release;
};

// A candidate of the search for installed runtimes, weighed whole.
struct InstalledCandidate {
  int index;           // 0, 1, ... in the order of the search
  const char* source;  // the registry key, JAVA_HOME or PATH it came from
  const char* origin;  // its own key, JAVA_HOME, or the PATH entry
  const char* folder;  // the folder that the source names
  const char* home;    // "" when the folder holds no java.dll
  const char* release;  // null when not read
  const JavaVersion& version;  // 0.0.0.0 for none
  bool hasVmLibrary;
  unsigned short machine;  // of its VM library; 0 when unreadable
  RuntimeVerdict verdict;
};

// Where the runtime came from.
enum class RuntimeSource : unsigned char { kNone, kPrivate, kRegistered, kInstalled };

struct RuntimeChoice {
  RuntimeSource source;
  const char* home;  // "" for none
};

// Told what a launch looks at and decides, one call for each kind of fact,
// as it happens: a program that explains a launch listens; the launcher itself
// passes none (null), and nothing it does depends on one being there. Every
// text is borrowed for the call only. A listener takes the facts it wants.
class LaunchObserver {
 public:
  virtual void modulePath(const char*) {}
  virtual void settingsFile(const char*) {}
  virtual void splash(SplashDecision) {}
  virtual void setting(const SettingRead&) {}
  virtual void launchSettings(const LaunchSettingsRead&) {}
  virtual void probe(const PathProbe&) {}
  // The private runtime's home, "" for none.
  virtual void privateRuntime(const char*) {}
  virtual void registeredCandidate(const RegisteredCandidate&) {}
  virtual void registeredChoice(const RegisteredChoice&) {}
  virtual void registeredPassedOver(const RegisteredPassedOver&) {}
  // A source of the search for installed runtimes, as it begins.
  virtual void installedSource(const char*) {}
  // A candidate folder of the search, as it begins to be weighed.
  virtual void installedFolder(const char*) {}
  virtual void installedHome(const InstalledHome&) {}
  virtual void installedCandidate(const InstalledCandidate&) {}
  // The candidate taken: its index and origin, or -1 and "".
  virtual void installedChoice(int /*index*/, const char* /*origin*/) {}
  virtual void versionRequirement(const char*) {}
  virtual void runtime(const RuntimeChoice&) {}
  // The VM library chosen, "" for none.
  virtual void vmLibrary(const char*) {}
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

// The names by which reports and tests write the enums.
const char* launchStepName(LaunchStep step);
const char* runtimeVerdictName(RuntimeVerdict verdict);

// Tells `observer`, when there is one: observe(observer, &LaunchObserver::probe, fact).
template <typename Method, typename... Facts>
inline void observe(LaunchObserver* observer, Method method, const Facts&... facts) {
  if (observer)
    (observer->*method)(facts...);
}

#endif  // PELLWORTH_COMMON_LAUNCH_OBSERVER_H_
