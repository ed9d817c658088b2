#ifndef PELLWORTH_CHECK_PLANTED_DLL_CHECK_H_
#define PELLWORTH_CHECK_PLANTED_DLL_CHECK_H_

#include <string>

#include "check/report/findings.h"

// Every DLL in the launcher's folder, which the launcher never loads by name
// (nor does any DLL that the VM loads): one under the name of a DLL in the
// runtime's bin folder or in the system folder is a plantedDll problem (it
// shadows that DLL for a program that searches the exe's folder), any other a
// note that says where it belongs.
void checkDllsBesideLauncher(const std::string& launcherFolder, const std::string& binFolder,
                             Findings* findings);

#endif  // PELLWORTH_CHECK_PLANTED_DLL_CHECK_H_
