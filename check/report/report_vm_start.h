#ifndef PELLWORTH_CHECK_REPORT_VM_START_H_
#define PELLWORTH_CHECK_REPORT_VM_START_H_

#include <string>

#include "check/report/check_report.h"
#include "check/report/json_writer.h"

// The --start-vm part of the reports.

// The text report's "VM start" section; nothing without --start-vm.
void vmStartSection(const CheckReport& report, std::string* out);
// The verdict of a VM that ends the process during its start.
void vmExitVerdict(const CheckReport& report, std::string* out);
// The VM's own words beside the verdict, when it refused or ended its start.
void vmWordsBesideVerdict(const CheckReport& report, std::string* out);
// The JSON's "vmStart" member.
void vmStartJson(const VmStartFact& fact, JsonWriter* json);

#endif  // PELLWORTH_CHECK_REPORT_VM_START_H_
