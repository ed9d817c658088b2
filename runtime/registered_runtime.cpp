#include "runtime/registered_runtime.h"

#include <windows.h>

#include "runtime/java_version.h"
#include "runtime/registry_key.h"

namespace {

const char kRuntimesKey[] = "Software\\JavaSoft\\Java Runtime Environment";
const char kJavaHomeValue[] = "JavaHome";

// Index of the highest name inside [minimum, maximum] and above 0.0.0.0; the
// first of equal ones. -1 when none qualifies.
int chooseRuntimeName(const StringList& names, const JavaVersion& minimum,
                      const JavaVersion& maximum) {
  JavaVersion best;
  int bestIndex = -1;
  for (int i = 0; i < names.count(); ++i) {
    JavaVersion candidate;
    // A name without digits parses to 0.0.0.0, which never beats the start.
    parseJavaVersion(names.at(i).c_str(), 0, &candidate);
    if (compareJavaVersions(candidate, maximum) > 0 ||
        compareJavaVersions(candidate, minimum) < 0 ||
        compareJavaVersions(candidate, best) <= 0)
      continue;
    best = candidate;
    bestIndex = i;
  }
  return bestIndex;
}

// Whether the last character is a backslash; a double-byte character whose
// trail byte is 0x5C is not one.
bool endsInBackslash(const char* text) {
  const char* last = nullptr;
  for (const char* p = text; *p; p = CharNextA(p))
    last = p;
  return last && *last == '\\';
}

}  // namespace

bool findRegisteredRuntime(const LaunchContext& context, AnsiString* runtimeHome) {
  RegistryKey runtimes = openKeyForReading(kRuntimesKey);
  StringList names = listSubkeyNames(runtimes);
  int chosen = chooseRuntimeName(names, context.minimumVersion, context.maximumVersion);
  if (chosen < 0)
    return false;

  // Relative to the root key: from the hive, the path of a 255-character name
  // passes the MAX_PATH limit of Wine's ANSI registry functions.
  RegistryKey runtime = openSubkeyForReading(runtimes, names.at(chosen).c_str());

  AnsiString home;
  if (!readStringValue(runtime, kJavaHomeValue, &home))
    return false;
  if (!endsInBackslash(home.c_str()) && !home.append('\\'))
    return false;
  *runtimeHome = static_cast<AnsiString&&>(home);
  return true;
}
