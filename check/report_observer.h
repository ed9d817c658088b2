#ifndef PELLWORTH_CHECK_REPORT_OBSERVER_H_
#define PELLWORTH_CHECK_REPORT_OBSERVER_H_

#include "check/check_report.h"
#include "common/launch_observer.h"

// Takes what the launch's plan tells into the report: each fact as a step,
// and those the report shows on their own (settings, probes, candidates,
// choices) in their places.
class ReportObserver final : public LaunchObserver {
 public:
  explicit ReportObserver(CheckReport* report) : report_(report) {}

  void setting(const char* section, const char* key, const char* value) override;
  void expandedSetting(const char* section, const char* key, const char* value) override;
  void value(const char* step, const char* name, const char* value) override;
  void probe(const char* step, const char* path, bool present) override;
  void candidate(const char* step, const char* name, const JavaVersion& version,
                 bool eligible) override;
  void choice(const char* step, const char* chosen) override;
  void javaOption(const JavaOptionFact& fact) override;
  void classPathExpansion(const ClassPathExpansionFact& fact) override;
  void vmLibraryOrder(const VmLibraryOrderFact& fact) override;

 private:
  // A value of the search for installed runtimes.
  void installedValue(const char* name, const char* value);

  CheckReport* report_;
};

// All four components, as the report shows a version.
std::string versionText(const JavaVersion& version);

#endif  // PELLWORTH_CHECK_REPORT_OBSERVER_H_
