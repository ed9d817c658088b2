#include "vm/vm_library.h"

#include <windows.h>

#include "base/dll_search.h"
#include "common/runtime_layout.h"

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
  // A modern runtime's jvm.dll and Java's own libraries import DLLs that lie
  // in its bin folder: that folder joins System32 in the search (limited at
  // start-up), as the exe's folder bin is under the java command.
  AnsiString binFolder = vmLibraryBinFolder(path);
  if (!binFolder.empty())
    addDllFolder(binFolder.c_str());

  // Never freed: a VM cannot be unloaded.
  HMODULE library = loadLibraryByPath(path);
  if (!library)
    return vmLibraryNotLoaded(path, GetLastError());

  *createJavaVm = libraryFunction<CreateJavaVmFunction>(library, "JNI_CreateJavaVM");
  if (!*createJavaVm)
    return createJavaVmNotExported(GetLastError());

  *getDefaultJavaVmInitArgs =
      libraryFunction<GetDefaultJavaVmInitArgsFunction>(library, "JNI_GetDefaultJavaVMInitArgs");
  if (!*getDefaultJavaVmInitArgs)
    return defaultInitArgsNotExported(GetLastError());
  return LaunchFailure::success();
}
