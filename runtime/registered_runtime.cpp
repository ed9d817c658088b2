#include "runtime/registered_runtime.h"

#include "common/path_exists.h"
#include "runtime/registry_key.h"

const char kRegisteredRuntimesKey[] = "Software\\JavaSoft\\Java Runtime Environment";
const char kJavaHomeValue[] = "JavaHome";

namespace {

LaunchFailure readRuntimeHome(const RegistryKey& runtimes, const char* name, REGSAM view,
                              AnsiString* runtimeHome) {
  // Relative to the root key: from the hive, the path of a 255-character name
  // passes the MAX_PATH limit of Wine's ANSI registry functions.
  RegistryKey runtime = openSubkeyForReading(runtimes, name, view);
  AnsiString home;
  bool found = false;
  if (!readStringValue(runtime, kJavaHomeValue, &home, &found))
    return LaunchFailure::noMemory();
  if (!found)
    return LaunchFailure::success();
  if (!endsInBackslash(home.c_str()) && !home.append('\\'))
    return LaunchFailure::noMemory();
  *runtimeHome = static_cast<AnsiString&&>(home);
  return LaunchFailure::success();
}

}  // namespace

LaunchFailure findRegisteredRuntime(REGSAM view, const JavaVersion& minimum,
                                    const JavaVersion& maximum, LaunchObserver* observer,
                                    AnsiString* runtimeHome, bool* chosen) {
  *chosen = false;
  RegistryKey runtimes = openKeyForReading(kRegisteredRuntimesKey, view);
  StringList names;
  // A list cut short would let another lookup find a runtime in its place.
  if (!readSubkeyNames(runtimes, &names))
    return LaunchFailure::noMemory();
  JavaVersion best;
  int choice = -1;
  for (int i = 0; i < names.count(); ++i) {
    // A name without digits parses to 0.0.0.0, which is never eligible.
    JavaVersion version;
    parseJavaVersion(names.at(i).c_str(), 0, &version);
    bool eligible =
        isKnownJavaVersion(version) && isJavaVersionInRange(version, minimum, maximum);
    observe(observer, &LaunchObserver::registeredCandidate,
            RegisteredCandidate{i, names.at(i).c_str(), version, eligible});
    if (eligible && compareJavaVersions(version, best) > 0) {
      best = version;
      choice = i;
    }
  }
  if (choice < 0) {
    observe(observer, &LaunchObserver::registeredChoice, RegisteredChoice{-1, "", false});
    return LaunchFailure::success();
  }
  *chosen = true;
  AnsiString home;
  LaunchFailure failure = readRuntimeHome(runtimes, names.at(choice).c_str(), view, &home);
  if (failure.failed())
    return failure;
  observe(observer, &LaunchObserver::registeredChoice,
          RegisteredChoice{choice, names.at(choice).c_str(), !home.empty()});
  if (!home.empty())
    *runtimeHome = static_cast<AnsiString&&>(home);
  return LaunchFailure::success();
}
