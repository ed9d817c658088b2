#ifndef PELLWORTH_CHECK_JAVA_OPTION_WRITER_H_
#define PELLWORTH_CHECK_JAVA_OPTION_WRITER_H_

#include <string>
#include <vector>

#include "check/report/check_report.h"
#include "check/report/json_writer.h"

// The text report's lines on the VM parameters that the launch read as the
// java command does: each option as written and as the VM gets it, each
// expanded class path, the VM library order and why; none without them.
std::vector<std::string> javaOptionLines(const CheckReport& report);

// The same as JSON members: javaOptions, classPathExpansions, vmLibraryOrder.
void writeJavaOptionsJson(const CheckReport& report, JsonWriter* json);

#endif  // PELLWORTH_CHECK_JAVA_OPTION_WRITER_H_
