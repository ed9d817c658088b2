#include "vm/vm_library.h"

#include <windows.h>

#include "launcher/error_report.h"
#include "launcher/messages.h"
#include "runtime/runtime_layout.h"

namespace {

// FARPROC to a typed entry point, through void* to keep the compiler quiet
// about the cast between unrelated function types.
template <typename Function>
Function entryPoint(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace

bool loadVmLibrary(LaunchContext& context) {
  // A modern runtime's jvm.dll imports DLLs that lie in its bin folder, where
  // the standard search does not look. Left set for the life of the process,
  // it also takes the current directory out of the search.
  AnsiString binFolder = vmLibraryBinFolder(context.vmLibraryPath.c_str());
  if (!binFolder.empty())
    SetDllDirectoryA(binFolder.c_str());

  // Never freed: a VM cannot be unloaded.
  HMODULE library = LoadLibraryA(context.vmLibraryPath.c_str());
  if (!library) {
    DWORD error = GetLastError();
    reportFormattedError(context.ownerWindow, messages::kVmLibraryLoadFailedFormat,
                         context.vmLibraryPath.c_str(), static_cast<int>(error));
    return false;
  }

  context.createJavaVm = entryPoint<CreateJavaVmFunction>(library, "JNI_CreateJavaVM");
  if (!context.createJavaVm) {
    DWORD error = GetLastError();
    reportFormattedError(context.ownerWindow, messages::kWindowsExceptionFormat,
                         messages::kCreateJavaVmMissing, static_cast<int>(error));
    return false;
  }

  context.getDefaultJavaVmInitArgs =
      entryPoint<GetDefaultJavaVmInitArgsFunction>(library, "JNI_GetDefaultJavaVMInitArgs");
  if (!context.getDefaultJavaVmInitArgs) {
    DWORD error = GetLastError();
    reportFormattedError(context.ownerWindow, messages::kWindowsExceptionFormat,
                         messages::kGetDefaultInitArgsMissing, static_cast<int>(error));
    return false;
  }
  return true;
}
