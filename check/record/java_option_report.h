#ifndef PELLWORTH_CHECK_JAVA_OPTION_REPORT_H_
#define PELLWORTH_CHECK_JAVA_OPTION_REPORT_H_

#include <string>

#include "common/java_option_facts.h"

// An option of the VM parameters that the launch read as the java command
// does, as the plan told it.
struct JavaOptionRewrite {
  JavaOptionRule rule;
  std::string option;  // as written
  std::string value;   // the token it took, "" for none
  std::string passed;  // what the VM gets for it, "" for nothing
};

// The rule's name in the report.
const char* javaOptionRuleName(JavaOptionRule rule);

#endif  // PELLWORTH_CHECK_JAVA_OPTION_REPORT_H_
