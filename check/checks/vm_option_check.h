#ifndef PELLWORTH_CHECK_VM_OPTION_CHECK_H_
#define PELLWORTH_CHECK_VM_OPTION_CHECK_H_

#include <string>
#include <vector>

#include "check/report/findings.h"
#include "check/record/plan_record.h"

// The runtime the VM options are held against: the feature release of the
// runtime at hand (0 when its version is unknown), else the settings' range
// (0 for an open bound).
struct VmOptionJudge {
  int runtime = 0;
  int minimum = 0;
  int maximum = 0;
};

// The judge for the plan: the chosen runtime's version (a private one's from
// `runtimeRelease`), else its version range.
VmOptionJudge vmOptionJudgeOf(const PlanRecord& plan, const std::string& runtimeRelease);

// The VM options as the VM gets them (`vmOptions`, the class path first):
// each word that is no option (notAnOption), each option that the judged
// Java refuses (refusedOption) or warns about or that some versions of the
// range refuse (droppedOption), each class path that replaces the setting's
// (classPathReplaced). True when the VM will refuse one of them.
bool checkVmOptions(const PlanRecord& plan, const std::vector<std::string>& vmOptions,
                    const VmOptionJudge& judge, Findings* findings);

#endif  // PELLWORTH_CHECK_VM_OPTION_CHECK_H_
