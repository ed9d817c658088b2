#ifndef PELLWORTH_CHECK_VM_START_CHECK_H_
#define PELLWORTH_CHECK_VM_START_CHECK_H_

#include "check/report/check_report.h"
#include "common/launch_context.h"
#include "common/launch_failure.h"

// --start-vm: once the plan has reached its VM library (`context` as the plan
// left it), loads that library as the launcher does (the same path, the same
// DLL folder) and starts the VM with the launch's options, in their order,
// and the tool's own hooks, waiting at most `timeoutSeconds`. Only a library
// of the tool's own machine (`vm` as the check read it) is loaded. What it
// finds goes into `fact`, a start that does not end in time into
// `findings`; returns the failure that the launch then ends with (the
// load's, or message 11 for a VM that refused to start), or none.
LaunchFailure checkVmStart(const LaunchContext& context, const VmLibraryReport& vm,
                           unsigned long timeoutSeconds, VmStartFact* fact, Findings* findings);

#endif  // PELLWORTH_CHECK_VM_START_CHECK_H_
