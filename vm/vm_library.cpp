#include "vm/vm_library.h"

#include <windows.h>

#include "common/runtime_layout.h"

namespace {

// FARPROC to a typed entry point, through void* to keep the compiler quiet
// about the cast between unrelated function types.
template <typename Function>
Function entryPoint(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace

LaunchFailure vmLibraryNotLoaded(const char* path, unsigned long error) {
  return LaunchFailure::message(Message::kVmLibraryLoad, path, static_cast<int>(error));
}

LaunchFailure createJavaVmNotExported(unsigned long error) {
  return LaunchFailure::message(Message::kCreateJavaVmMissing, static_cast<int>(error));
}

LaunchFailure defaultInitArgsNotExported(unsigned long error) {
  return LaunchFailure::message(Message::kDefaultInitArgsMissing, static_cast<int>(error));
}

LaunchFailure loadVmLibrary(const char* path, CreateJavaVmFunction* createJavaVm,
                            GetDefaultJavaVmInitArgsFunction* getDefaultJavaVmInitArgs) {
  // A modern runtime's jvm.dll imports DLLs that lie in its bin folder, where
  // the standard search does not look. Left set for the life of the process,
  // it also takes the current directory out of the search.
  AnsiString binFolder = vmLibraryBinFolder(path);
  if (!binFolder.empty())
    SetDllDirectoryA(binFolder.c_str());

  // Never freed: a VM cannot be unloaded.
  HMODULE library = LoadLibraryA(path);
  if (!library)
    return vmLibraryNotLoaded(path, GetLastError());

  *createJavaVm = entryPoint<CreateJavaVmFunction>(library, "JNI_CreateJavaVM");
  if (!*createJavaVm)
    return createJavaVmNotExported(GetLastError());

  *getDefaultJavaVmInitArgs =
      entryPoint<GetDefaultJavaVmInitArgsFunction>(library, "JNI_GetDefaultJavaVMInitArgs");
  if (!*getDefaultJavaVmInitArgs)
    return defaultInitArgsNotExported(GetLastError());
  return LaunchFailure();
}
