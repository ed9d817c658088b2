#ifndef PELLWORTH_CHECK_SETTINGS_CHECK_H_
#define PELLWORTH_CHECK_SETTINGS_CHECK_H_

#include <string>
#include <vector>

#include "check/report/findings.h"
#include "check/record/plan_record.h"

// Whether the settings file that the plan named exists (a problem when not).
bool checkSettingsFileFound(const PlanRecord& plan, Findings* findings);

// What the settings file's text does to the launch that its author may not
// expect: a VM parameters value read without its outer quotes, quotes inside
// the options as the VM gets them (`vmOptions`, the class path first), a file
// saved as UTF-8.
void checkSettingsText(const PlanRecord& plan, const std::vector<std::string>& vmOptions,
                       Findings* findings);

// A note when the minimum version is above 1.8 and the launcher sends its
// users to the default download page (`downloadPage`, "" for the default),
// which offers Java 8.
void noteDefaultDownloadPage(const PlanRecord& plan, const std::string& downloadPage,
                             Findings* findings);

#endif  // PELLWORTH_CHECK_SETTINGS_CHECK_H_
