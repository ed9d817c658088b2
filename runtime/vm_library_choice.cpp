#include "runtime/vm_library_choice.h"

#include "common/path_exists.h"
#include "common/runtime_layout.h"

AnsiString chooseVmLibrary(const char* runtimeHome, LaunchObserver* observer) {
  AnsiString library;
  findVmLibrary(runtimeHome, steps::kVmLibrary, observer, &library);
  return library;
}

bool findVmLibrary(const char* runtimeHome, const char* step, LaunchObserver* observer,
                   AnsiString* library) {
  library->clear();
  for (const char* candidate : kVmLibraries) {
    AnsiString path;
    if (!path.assign(runtimeHome) || !path.append(candidate))
      return false;
    bool present = pathExists(path.c_str());
    observeProbe(observer, step, path.c_str(), present);
    if (present) {
      *library = static_cast<AnsiString&&>(path);
      return true;
    }
  }
  return true;
}
