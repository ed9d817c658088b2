#ifndef PELLWORTH_CHECK_JAVA_OPTION_CHECK_H_
#define PELLWORTH_CHECK_JAVA_OPTION_CHECK_H_

#include "check/report/findings.h"
#include "check/checks/jar_manifest_check.h"
#include "check/record/plan_record.h"

// Names each option of the VM parameters that only the java command knows
// (javaCommandOption, with the setting to use instead where there is one:
// for -jar, the jar and its Main-Class from `jar`), and a -m whose class is
// not the main class. True when the VM will refuse one of them.
bool checkJavaOptions(const PlanRecord& plan, const JarOption& jar, Findings* findings);

#endif  // PELLWORTH_CHECK_JAVA_OPTION_CHECK_H_
