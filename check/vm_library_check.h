#ifndef PELLWORTH_CHECK_VM_LIBRARY_CHECK_H_
#define PELLWORTH_CHECK_VM_LIBRARY_CHECK_H_

#include <stdint.h>

#include <string>

#include "check/check_report.h"

// What loadVmLibrary would meet, told from the library's file alone.
struct VmLoadPrediction {
  unsigned long loadError = 0;  // LoadLibraryA's error; 0 when it loads
  bool createMissing = false;   // no JNI_CreateJavaVM
  bool defaultArgsMissing = false;
};

// Reads the chosen VM library as data: its machine against the launcher's,
// its two exports, and each imported DLL that the loader would not find in
// the launcher's folder, the runtime's bin folder, among the known DLLs, in
// the system folder of the library's bitness or in the Windows folder (API
// sets never count; PATH is not searched). The library's own folder is not
// searched either: the launcher loads it by its full path. Fills the VM
// library facts of `report` and adds its problems to `findings`.
VmLoadPrediction checkVmLibrary(const std::string& vmLibrary, const std::string& launcherFolder,
                                uint16_t launcherMachine, VmLibraryReport* report,
                                Findings* findings);

#endif  // PELLWORTH_CHECK_VM_LIBRARY_CHECK_H_
