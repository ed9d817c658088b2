#ifndef PELLWORTH_CHECK_REPORT_WRITER_H_
#define PELLWORTH_CHECK_REPORT_WRITER_H_

#include <string>

#include "check/report/check_report.h"
#include "check/report/message_lines.h"

// The report for people, in the ANSI code page, as the launcher's texts are.
std::string textReport(const CheckReport& report);

// The same facts as one JSON object, in UTF-8.
std::string jsonReport(const CheckReport& report);

// The tool's exit status: 1 when the launch ends in a message or silently,
// else 3 when there are problems, else 0. Notes never count.
int exitStatusOf(const CheckReport& report);

#endif  // PELLWORTH_CHECK_REPORT_WRITER_H_
