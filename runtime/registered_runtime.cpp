#include "runtime/registered_runtime.h"

#include "common/path_exists.h"
#include "runtime/registry_key.h"

const char kRegisteredRuntimesKey[] = "Software\\JavaSoft\\Java Runtime Environment";
const char kJavaHomeValue[] = "JavaHome";

namespace {

bool readRuntimeHome(const RegistryKey& runtimes, const char* name, REGSAM view,
                     AnsiString* runtimeHome) {
  // Relative to the root key: from the hive, the path of a 255-character name
  // passes the MAX_PATH limit of Wine's ANSI registry functions.
  RegistryKey runtime = openSubkeyForReading(runtimes, name, view);
  AnsiString home;
  if (!readStringValue(runtime, kJavaHomeValue, &home))
    return false;
  if (!endsInBackslash(home.c_str()) && !home.append('\\'))
    return false;
  *runtimeHome = static_cast<AnsiString&&>(home);
  return true;
}

}  // namespace

RegisteredLookup lookUpRegisteredRuntime(REGSAM view, const JavaVersion& minimum,
                                         const JavaVersion& maximum, LaunchObserver* observer,
                                         AnsiString* runtimeHome) {
  RegistryKey runtimes = openKeyForReading(kRegisteredRuntimesKey, view);
  StringList names;
  // A list cut short would let another lookup find a runtime in its place.
  bool listed = readSubkeyNames(runtimes, &names);
  const JavaVersion zero;
  JavaVersion best;
  int chosen = -1;
  for (int i = 0; i < names.count(); ++i) {
    // A name without digits parses to 0.0.0.0, which is never eligible.
    JavaVersion version;
    parseJavaVersion(names.at(i).c_str(), 0, &version);
    bool eligible = compareJavaVersions(version, maximum) <= 0 &&
                    compareJavaVersions(version, minimum) >= 0 &&
                    compareJavaVersions(version, zero) > 0;
    observeCandidate(observer, steps::kRegisteredRuntime, names.at(i).c_str(), version, eligible);
    if (eligible && compareJavaVersions(version, best) > 0) {
      best = version;
      chosen = i;
    }
  }
  observeChoice(observer, steps::kRegisteredRuntime, chosen >= 0 ? names.at(chosen).c_str() : "");
  if (chosen < 0)
    return listed ? RegisteredLookup::kNone : RegisteredLookup::kEnded;
  bool found = readRuntimeHome(runtimes, names.at(chosen).c_str(), view, runtimeHome);
  observeProbe(observer, steps::kRegisteredRuntime, kJavaHomeValue, found);
  return found ? RegisteredLookup::kFound : RegisteredLookup::kEnded;
}

bool findRegisteredRuntime(REGSAM view, const JavaVersion& minimum, const JavaVersion& maximum,
                           LaunchObserver* observer, AnsiString* runtimeHome) {
  return lookUpRegisteredRuntime(view, minimum, maximum, observer, runtimeHome) ==
         RegisteredLookup::kFound;
}
