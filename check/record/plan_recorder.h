#ifndef PELLWORTH_CHECK_REPORT_OBSERVER_H_
#define PELLWORTH_CHECK_REPORT_OBSERVER_H_

#include "check/record/plan_record.h"
#include "common/launch_observer.h"

// Keeps what the launch's plan tells in `record`: each fact in its place,
// and each as its steps, in the order told.
class ReportObserver final : public LaunchObserver {
 public:
  explicit ReportObserver(PlanRecord* record) : record_(record) {}

  void modulePath(const char* path) override;
  void settingsFile(const char* path) override;
  void splash(SplashDecision decision) override;
  void setting(const SettingRead& fact) override;
  void launchSettings(const LaunchSettingsRead& fact) override;
  void probe(const PathProbe& fact) override;
  void privateRuntime(const char* home) override;
  void registeredCandidate(const RegisteredCandidate& fact) override;
  void registeredChoice(const RegisteredChoice& fact) override;
  void registeredPassedOver(const RegisteredPassedOver& fact) override;
  void installedSource(const char* source) override;
  void installedFolder(const char* folder) override;
  void installedHome(const InstalledHome& fact) override;
  void installedCandidate(const InstalledCandidate& fact) override;
  void installedChoice(int index, const char* origin) override;
  void versionRequirement(const char* phrase) override;
  void runtime(const RuntimeChoice& fact) override;
  void vmLibrary(const char* path) override;
  void javaOption(const JavaOptionFact& fact) override;
  void classPathExpansion(const ClassPathExpansionFact& fact) override;
  void vmLibraryOrder(const VmLibraryOrderFact& fact) override;

 private:
  StepFact& step(LaunchStep step, StepEvent event);
  void value(LaunchStep step, const char* name, const std::string& value);
  void choice(LaunchStep step, const std::string& value);

  PlanRecord* record_;
};

// All four components, as the report shows a version.
std::string versionText(const JavaVersion& version);

// "[Section] Key", as the report names a setting.
std::string settingText(const SettingName& name);

#endif  // PELLWORTH_CHECK_REPORT_OBSERVER_H_
