#include "runtime/vm_library_choice.h"

#include "runtime/private_runtime.h"

namespace {

// Client before server: the order in which a runtime's VM variants are taken.
const char* const kVmLibraries[] = {
    "bin\\client\\jvm.dll",
    "bin\\server\\jvm.dll",
    "bin\\classic\\jvm.dll",
    "bin\\hotspot\\jvm.dll",
};

}  // namespace

AnsiString chooseVmLibrary(const char* runtimeHome) {
  for (const char* library : kVmLibraries) {
    AnsiString path;
    if (path.assign(runtimeHome) && path.append(library) && pathExists(path.c_str()))
      return path;
  }
  return AnsiString();
}
