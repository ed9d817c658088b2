#include "runtime/registered_runtime.h"

#include "runtime/registry_key.h"

const char kRegisteredRuntimesKey[] = "Software\\JavaSoft\\Java Runtime Environment";
const char kJavaHomeValue[] = "JavaHome";

namespace {

// Whether the last character is a backslash; a double-byte character whose
// trail byte is 0x5C is not one.
bool endsInBackslash(const char* text) {
  const char* last = nullptr;
  for (const char* p = text; *p; p = CharNextA(p))
    last = p;
  return last && *last == '\\';
}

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

JavaVersion registeredRuntimeVersion(const char* name) {
  JavaVersion version;
  // A name without digits parses to 0.0.0.0, which is never eligible.
  parseJavaVersion(name, 0, &version);
  return version;
}

bool isEligibleRuntimeVersion(const JavaVersion& version, const JavaVersion& minimum,
                              const JavaVersion& maximum) {
  const JavaVersion zero;
  return compareJavaVersions(version, maximum) <= 0 && compareJavaVersions(version, minimum) >= 0 &&
         compareJavaVersions(version, zero) > 0;
}

int chooseRegisteredRuntime(const StringList& names, const JavaVersion& minimum,
                            const JavaVersion& maximum) {
  JavaVersion best;
  int bestIndex = -1;
  for (int i = 0; i < names.count(); ++i) {
    JavaVersion candidate = registeredRuntimeVersion(names.at(i).c_str());
    if (!isEligibleRuntimeVersion(candidate, minimum, maximum) ||
        compareJavaVersions(candidate, best) <= 0)
      continue;
    best = candidate;
    bestIndex = i;
  }
  return bestIndex;
}

StringList listRegisteredRuntimes(REGSAM view) {
  return listSubkeyNames(openKeyForReading(kRegisteredRuntimesKey, view));
}

bool readRegisteredRuntimeHome(const char* name, REGSAM view, AnsiString* home) {
  return readRuntimeHome(openKeyForReading(kRegisteredRuntimesKey, view), name, view, home);
}

bool findRegisteredRuntime(const LaunchContext& context, REGSAM view, AnsiString* runtimeHome) {
  RegistryKey runtimes = openKeyForReading(kRegisteredRuntimesKey, view);
  StringList names = listSubkeyNames(runtimes);
  int chosen = chooseRegisteredRuntime(names, context.minimumVersion, context.maximumVersion);
  if (chosen < 0)
    return false;
  return readRuntimeHome(runtimes, names.at(chosen).c_str(), view, runtimeHome);
}
