#include "runtime/vm_library_choice.h"

#include "runtime/path_exists.h"
#include "runtime/runtime_layout.h"

AnsiString chooseVmLibrary(const char* runtimeHome) {
  for (const char* library : kVmLibraries) {
    AnsiString path;
    if (!path.assign(runtimeHome) || !path.append(library))
      break;
    if (pathExists(path.c_str()))
      return path;
  }
  return AnsiString();
}
