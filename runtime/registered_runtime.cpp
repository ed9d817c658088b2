#include "runtime/registered_runtime.h"

#include "common/path_exists.h"
#include "common/pe_header.h"
#include "runtime/registry_key.h"
#include "runtime/vm_library_choice.h"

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

// Whether the runtime at `home` has a VM library of a machine other than
// `machine`; one whose machine cannot be read is not passed over (its load
// tells why it fails). False when memory for a path ran short.
bool ofOtherMachine(const RegisteredRuntimeSearch& search, const char* name, const AnsiString& home,
                    LaunchObserver* observer, bool* other) {
  AnsiString library;
  if (!chooseVmLibrary(home.c_str(), search.order, LaunchStep::kRegisteredRuntime, observer,
                       &library))
    return false;
  unsigned short found = library.empty() ? 0 : readPeMachine(library.c_str());
  *other = found != 0 && found != search.machine;
  if (*other)
    observe(observer, &LaunchObserver::registeredPassedOver,
            RegisteredPassedOver{name, library.c_str(), found});
  return true;
}

}  // namespace

LaunchFailure findRegisteredRuntime(const RegisteredRuntimeSearch& search,
                                    LaunchObserver* observer, AnsiString* runtimeHome,
                                    bool* chosen) {
  *chosen = false;
  RegistryKey runtimes = openKeyForReading(kRegisteredRuntimesKey, search.view);
  StringList names;
  // A list cut short would let another lookup find a runtime in its place.
  if (!readSubkeyNames(runtimes, &names))
    return LaunchFailure::noMemory();
  // Each pass takes the highest eligible name below the one passed over
  // before it (of equal versions, the first after it).
  JavaVersion passedVersion;
  int passed = -1;
  for (;;) {
    JavaVersion best;
    int choice = -1;
    for (int i = 0; i < names.count(); ++i) {
      // A name without digits parses to 0.0.0.0, which is never eligible.
      JavaVersion version;
      parseJavaVersion(names.at(i).c_str(), 0, &version);
      bool eligible = isKnownJavaVersion(version) &&
                      isJavaVersionInRange(version, search.minimum, search.maximum);
      if (passed < 0)
        observe(observer, &LaunchObserver::registeredCandidate,
                RegisteredCandidate{i, names.at(i).c_str(), version, eligible});
      int belowPassed = passed < 0 ? -1 : compareJavaVersions(version, passedVersion);
      if (eligible && (belowPassed < 0 || (belowPassed == 0 && i > passed)) &&
          compareJavaVersions(version, best) > 0) {
        best = version;
        choice = i;
      }
    }
    if (choice < 0) {
      // None in the range, or all passed over: the search goes on.
      *chosen = false;
      observe(observer, &LaunchObserver::registeredChoice, RegisteredChoice{-1, "", false});
      return LaunchFailure::success();
    }
    *chosen = true;
    AnsiString home;
    LaunchFailure failure = readRuntimeHome(runtimes, names.at(choice).c_str(), search.view, &home);
    if (failure.failed())
      return failure;
    bool other = false;
    if (!home.empty() && !ofOtherMachine(search, names.at(choice).c_str(), home, observer, &other))
      return LaunchFailure::noMemory();
    if (other) {
      passedVersion = best;
      passed = choice;
      continue;
    }
    observe(observer, &LaunchObserver::registeredChoice,
            RegisteredChoice{choice, names.at(choice).c_str(), !home.empty()});
    if (!home.empty())
      *runtimeHome = static_cast<AnsiString&&>(home);
    return LaunchFailure::success();
  }
}
