#include "check/record/plan_recorder.h"

#include "check/formats/pe_image.h"
#include "common/pe_header.h"

std::string versionText(const JavaVersion& v) {
  return std::to_string(v.components[0]) + "." + std::to_string(v.components[1]) + "." +
         std::to_string(v.components[2]) + "." + std::to_string(v.components[3]);
}

std::string settingText(const SettingName& name) {
  return std::string("[") + name.section + "] " + name.key;
}

StepFact& ReportObserver::step(LaunchStep step, StepEvent event) {
  record_->steps.emplace_back();
  StepFact& fact = record_->steps.back();
  fact.step = step;
  fact.event = event;
  return fact;
}

void ReportObserver::value(LaunchStep at, const char* name, const std::string& value) {
  StepFact& fact = step(at, StepEvent::kValue);
  fact.name = name;
  fact.value = value;
}

void ReportObserver::choice(LaunchStep at, const std::string& value) {
  step(at, StepEvent::kChoice).value = value;
}

void ReportObserver::modulePath(const char* path) {
  record_->modulePath = path;
  value(LaunchStep::kModulePath, "path", path);
}

void ReportObserver::settingsFile(const char* path) {
  record_->settingsFile = path;
  value(LaunchStep::kSettingsFile, "path", path);
}

void ReportObserver::splash(SplashDecision decision) {
  record_->splashTold = true;
  record_->splash = decision;
  // Only a splash that is not looked for at all is a step's choice.
  if (decision == SplashDecision::kConsole)
    choice(LaunchStep::kSplash, "console");
  else if (decision == SplashDecision::kSuppressed)
    choice(LaunchStep::kSplash, "suppressed");
}

void ReportObserver::setting(const SettingRead& read) {
  SettingFact fact;
  fact.name = &read.name;
  fact.value = read.value;
  fact.expandable = read.expanded != nullptr;
  if (read.expanded)
    fact.expanded = read.expanded;
  record_->settings.push_back(fact);
  std::string name = settingText(read.name);
  StepFact& written = step(LaunchStep::kSettings, StepEvent::kSetting);
  written.name = name;
  written.value = read.value;
  // The value as the launch uses it: a step of its own.
  if (read.expanded)
    value(LaunchStep::kSettings, name.c_str(), read.expanded);
}

void ReportObserver::launchSettings(const LaunchSettingsRead& read) {
  record_->settingsRead = true;
  record_->classPath = read.classPath;
  record_->mainClass = read.mainClass;
  record_->minimum = read.minimum;
  record_->maximum = read.maximum;
  choice(LaunchStep::kSettings, read.mainClass);
}

void ReportObserver::probe(const PathProbe& probe) {
  if (probe.step == LaunchStep::kPrivateRuntime)
    record_->privateProbes.push_back({probe.path, probe.present});
  else if (probe.step == LaunchStep::kVmLibrary)
    record_->vmCandidates.push_back({probe.path, probe.present});
  StepFact& fact = step(probe.step, StepEvent::kProbe);
  fact.value = probe.path;
  fact.present = probe.present;
}

void ReportObserver::privateRuntime(const char* home) {
  choice(LaunchStep::kPrivateRuntime, home);
}

void ReportObserver::registeredCandidate(const RegisteredCandidate& candidate) {
  record_->registered.push_back({candidate.name, candidate.version, candidate.inRange, {}, {}});
  StepFact& fact = step(LaunchStep::kRegisteredRuntime, StepEvent::kCandidate);
  fact.name = candidate.name;
  fact.version = candidate.version;
  fact.eligible = candidate.inRange;
}

void ReportObserver::registeredChoice(const RegisteredChoice& chosen) {
  record_->registryConsulted = true;
  record_->chosenRegistered = chosen.index;
  record_->chosenHomePresent = chosen.homePresent;
  choice(LaunchStep::kRegisteredRuntime, chosen.name);
  // Only the chosen runtime's JavaHome is read.
  if (*chosen.name) {
    StepFact& fact = step(LaunchStep::kRegisteredRuntime, StepEvent::kProbe);
    fact.value = "JavaHome";
    fact.present = chosen.homePresent;
  }
}

void ReportObserver::registeredPassedOver(const RegisteredPassedOver& passed) {
  for (RegisteredRuntimeFact& f : record_->registered) {
    if (f.name == passed.name) {
      f.passedOverLibrary = passed.vmLibrary;
      f.passedOverMachine = machineName(passed.machine);
    }
  }
}

void ReportObserver::installedSource(const char* source) {
  record_->installedSearched = true;
  record_->installedSources.push_back(source);
  value(LaunchStep::kInstalledRuntime, "source", source);
}

void ReportObserver::installedFolder(const char* folder) {
  value(LaunchStep::kInstalledRuntime, "folder", folder);
}

void ReportObserver::installedHome(const InstalledHome& home) {
  value(LaunchStep::kInstalledRuntime, "home", home.home);
  if (home.release)
    value(LaunchStep::kInstalledRuntime, "release", home.release);
}

void ReportObserver::installedCandidate(const InstalledCandidate& candidate) {
  InstalledRuntimeFact fact;
  fact.source = candidate.source;
  fact.origin = candidate.origin;
  fact.folder = candidate.folder;
  fact.home = candidate.home;
  fact.releaseRead = candidate.release != nullptr;
  if (candidate.release)
    fact.release = candidate.release;
  fact.version = candidate.version;
  fact.hasVmLibrary = candidate.hasVmLibrary;
  fact.machine = candidate.machine;
  fact.verdict = candidate.verdict;
  record_->installed.push_back(fact);
  const LaunchStep at = LaunchStep::kInstalledRuntime;
  if (candidate.hasVmLibrary) {
    char name[kPeMachineTextSize];
    formatPeMachine(candidate.machine, name);
    value(at, "machine", candidate.machine ? name : "unreadable");
  }
  value(at, "verdict", runtimeVerdictName(candidate.verdict));
  StepFact& weighed = step(at, StepEvent::kCandidate);
  weighed.name = candidate.origin;
  weighed.version = candidate.version;
  weighed.eligible = candidate.verdict == RuntimeVerdict::kInRange;
}

void ReportObserver::installedChoice(int index, const char* origin) {
  record_->chosenInstalled = index;
  choice(LaunchStep::kInstalledRuntime, origin);
}

void ReportObserver::versionRequirement(const char* phrase) {
  record_->requirement = phrase;
  value(LaunchStep::kVersionRequirement, "phrase", phrase);
}

void ReportObserver::runtime(const RuntimeChoice& chosen) {
  record_->runtimeSource = chosen.source;
  record_->runtimeHome = chosen.home;
  choice(LaunchStep::kRuntime, chosen.home);
}

void ReportObserver::vmLibrary(const char* path) {
  record_->vmLibrary = path;
  choice(LaunchStep::kVmLibrary, path);
}

void ReportObserver::javaOption(const JavaOptionFact& fact) {
  record_->javaOptions.push_back({fact.rule, fact.option, fact.value, fact.passed});
}

void ReportObserver::classPathExpansion(const ClassPathExpansionFact& fact) {
  record_->classPathExpansions.push_back({fact.written, fact.expanded});
}

void ReportObserver::vmLibraryOrder(const VmLibraryOrderFact& fact) {
  record_->serverFirst = fact.order == VmVariantOrder::kServerFirst;
  record_->vmVariantOption = fact.option;
}
