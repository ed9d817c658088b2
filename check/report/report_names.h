#ifndef PELLWORTH_CHECK_REPORT_NAMES_H_
#define PELLWORTH_CHECK_REPORT_NAMES_H_

#include "check/report/check_report.h"

// The words in which the text and JSON reports write the check's enums.
const char* findingKindName(FindingKind kind);
const char* entryKindName(EntryKind kind);
const char* verdictName(Verdict verdict);
const char* launcherKindName(LauncherKind kind);
const char* dpiModeName(DpiMode mode);
const char* stepEventName(StepEvent event);
const char* vmStartStepName(VmStartStep step);
const char* vmStartOutcomeName(VmStartOutcome outcome);
// An installed candidate's verdict as the report shows it: "taken" for the
// one chosen.
const char* installedVerdictName(RuntimeVerdict verdict, bool chosen);
// "32-bit" or "64-bit": the registry view of a launcher of that machine.
const char* registryViewName(uint16_t machine);

#endif  // PELLWORTH_CHECK_REPORT_NAMES_H_
