#include "runtime/vm_library_choice.h"

#include "common/path_exists.h"
#include "common/runtime_layout.h"

AnsiString chooseVmLibrary(const char* runtimeHome, LaunchObserver* observer) {
  for (const char* library : kVmLibraries) {
    AnsiString path;
    if (!path.assign(runtimeHome) || !path.append(library))
      break;
    bool present = pathExists(path.c_str());
    observeProbe(observer, steps::kVmLibrary, path.c_str(), present);
    if (present)
      return path;
  }
  return AnsiString();
}
