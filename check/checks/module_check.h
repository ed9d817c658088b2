#ifndef PELLWORTH_CHECK_MODULE_CHECK_H_
#define PELLWORTH_CHECK_MODULE_CHECK_H_

#include <string>
#include <vector>

#include "check/report/findings.h"

// Looks for each module that the VM options (as the VM gets them) name in
// the module path (exploded modules, modular jars by their module-info.class,
// automatic modules by Automatic-Module-Name or file name) and in the
// runtime at `runtimeHome` (its release file's MODULES line): one found
// nowhere is a problem (moduleMissing); a runtime without that line a note.
// True when a module is missing: the VM then ends the process with status 1
// while it starts. Nothing is judged without a runtime.
bool checkModules(const std::vector<std::string>& vmOptions, const std::string& runtimeHome,
                  Findings* findings);

#endif  // PELLWORTH_CHECK_MODULE_CHECK_H_
