#ifndef PELLWORTH_CHECK_VM_LIBRARY_CHECK_H_
#define PELLWORTH_CHECK_VM_LIBRARY_CHECK_H_

#include <stdint.h>

#include <string>

#include "check/report/check_report.h"

// What loadVmLibrary would meet, told from the library's file alone.
struct VmLoadPrediction {
  unsigned long loadError = 0;  // LoadLibraryA's error; 0 when it loads
  bool createMissing = false;   // no JNI_CreateJavaVM
  bool defaultArgsMissing = false;
};

// Reads the chosen VM library as data: its machine against the launcher's,
// its two exports, and each imported DLL that the loader would not find in
// the runtime's bin folder, among the known DLLs or in the system folder of
// the library's bitness (API sets never count). The launcher limits the
// search to those: the launcher's folder, the current folder, the Windows
// folder and PATH are not searched, nor the library's own folder (the
// launcher loads it by its full path). Fills the VM library facts of
// `report` and adds its problems to `findings`.
VmLoadPrediction checkVmLibrary(const std::string& vmLibrary, uint16_t launcherMachine,
                                VmLibraryReport* report, Findings* findings);

#endif  // PELLWORTH_CHECK_VM_LIBRARY_CHECK_H_
