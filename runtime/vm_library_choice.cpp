/*
 * Probes the kVmLibraries paths in their order and stops at the first that exists; true with an
 * empty `library` means that none was found, which callers must tell from false.
 */
#include "runtime/vm_library_choice.h"

#include "common/path_exists.h"
#include "common/runtime_layout.h"

bool chooseVmLibrary(const char* runtimeHome, LaunchStep step, LaunchObserver* observer,
                     AnsiString* library) {
  library->clear();
  for (const char* candidate : kVmLibraries) {
    AnsiString path;
    if (!path.assign(runtimeHome) || !path.append(candidate))
      return false;
    bool present = pathExists(path.c_str());
    observe(observer, &LaunchObserver::probe, PathProbe{step, path.c_str(), present});
    if (present) {
      *library = static_cast<AnsiString&&>(path);
      return true;
    }
  }
  return true;
}
