#include "check/report_observer.h"

#include <string.h>

namespace {

bool is(const char* step, const char* name) {
  return strcmp(step, name) == 0;
}

StepFact& addStep(CheckReport* report, const char* step, const char* event) {
  report->steps.emplace_back();
  StepFact& fact = report->steps.back();
  fact.step = step;
  fact.event = event;
  return fact;
}

}  // namespace

std::string versionText(const JavaVersion& v) {
  return std::to_string(v.components[0]) + "." + std::to_string(v.components[1]) + "." +
         std::to_string(v.components[2]) + "." + std::to_string(v.components[3]);
}

void ReportObserver::setting(const char* section, const char* key, const char* value) {
  std::string name = std::string("[") + section + "] " + key;
  report_->settings.push_back({name, value});
  StepFact& fact = addStep(report_, steps::kSettings, "setting");
  fact.name = name;
  fact.value = value;
}

// A step of its own in the JSON: the value as the launch uses it.
void ReportObserver::expandedSetting(const char* section, const char* key, const char* value) {
  std::string name = std::string("[") + section + "] " + key;
  report_->expandedSettings.push_back({name, value});
  StepFact& fact = addStep(report_, steps::kSettings, "value");
  fact.name = name;
  fact.value = value;
}

void ReportObserver::value(const char* step, const char* name, const char* value) {
  if (is(step, steps::kSettingsFile))
    report_->settingsFile = value;
  else if (is(step, steps::kVersionRequirement))
    report_->requirement = value;
  else if (is(step, steps::kInstalledRuntime))
    installedValue(name, value);
  StepFact& fact = addStep(report_, step, "value");
  fact.name = name;
  fact.value = value;
}

void ReportObserver::probe(const char* step, const char* path, bool present) {
  if (is(step, steps::kPrivateRuntime)) {
    report_->privateProbes.push_back({path, present});
  } else if (is(step, steps::kVmLibrary)) {
    report_->vmCandidates.push_back({path, present});
  } else if (is(step, steps::kRegisteredRuntime) && report_->chosenRegistered >= 0) {
    // Whether the chosen runtime's JavaHome could be read.
    RegisteredRuntimeFact& chosen = report_->registered[report_->chosenRegistered];
    chosen.javaHomeRead = true;
    chosen.hasJavaHome = present;
  }
  StepFact& fact = addStep(report_, step, "probe");
  fact.value = path;
  fact.present = present;
}

void ReportObserver::installedValue(const char* name, const char* value) {
  std::vector<InstalledRuntimeFact>& installed = report_->installed;
  if (is(name, "source")) {
    report_->installedSearched = true;
    report_->installedSources.push_back(value);
  } else if (is(name, "folder")) {
    // Each candidate's first fact.
    installed.emplace_back();
    installed.back().source = report_->installedSources.back();
    installed.back().folder = value;
  } else if (installed.empty()) {
    return;
  } else if (is(name, "home")) {
    installed.back().home = value;
  } else if (is(name, "release")) {
    installed.back().releaseRead = true;
    installed.back().release = value;
  } else if (is(name, "machine")) {
    installed.back().machine = value;
  } else if (is(name, "verdict")) {
    installed.back().verdict = value;
  }
}

void ReportObserver::candidate(const char* step, const char* name, const JavaVersion& version,
                               bool eligible) {
  if (is(step, steps::kInstalledRuntime) && !report_->installed.empty()) {
    InstalledRuntimeFact& fact = report_->installed.back();
    fact.origin = name;
    // 0.0.0.0 is no version.
    if (compareJavaVersions(version, JavaVersion()) != 0)
      fact.version = versionText(version);
  }
  if (is(step, steps::kRegisteredRuntime)) {
    RegisteredRuntimeFact runtime;
    runtime.name = name;
    runtime.version = versionText(version);
    runtime.eligible = eligible;
    report_->registered.push_back(runtime);
  }
  StepFact& fact = addStep(report_, step, "candidate");
  fact.name = name;
  fact.version = versionText(version);
  fact.eligible = eligible;
}

void ReportObserver::choice(const char* step, const char* chosen) {
  if (is(step, steps::kSplash)) {
    report_->splashSuppressed = true;
  } else if (is(step, steps::kSettings)) {
    report_->settingsComplete = true;
  } else if (is(step, steps::kRegisteredRuntime)) {
    report_->registryConsulted = true;
    for (size_t i = 0; *chosen && i < report_->registered.size(); ++i) {
      if (report_->registered[i].name == chosen)
        report_->chosenRegistered = static_cast<int>(i);
    }
  } else if (is(step, steps::kInstalledRuntime)) {
    for (size_t i = 0; *chosen && i < report_->installed.size(); ++i) {
      // The first of those with that origin: the search takes the first of equal ones.
      if (report_->installed[i].origin == chosen && report_->chosenInstalled < 0) {
        report_->chosenInstalled = static_cast<int>(i);
        report_->installed[i].verdict = "taken";
      }
    }
  } else if (is(step, steps::kRuntime)) {
    report_->runtimeHome = chosen;
    if (report_->chosenRegistered >= 0 && *chosen)
      report_->registered[report_->chosenRegistered].javaHome = chosen;
  } else if (is(step, steps::kVmLibrary)) {
    report_->vmLibrary = chosen;
  }
  addStep(report_, step, "choice").value = chosen;
}

void ReportObserver::javaOption(const JavaOptionFact& fact) {
  report_->javaOptions.push_back({fact.rule, fact.option, fact.value, fact.passed});
}

void ReportObserver::classPathExpansion(const ClassPathExpansionFact& fact) {
  report_->classPathExpansions.push_back({fact.written, fact.expanded});
}

void ReportObserver::vmLibraryOrder(const VmLibraryOrderFact& fact) {
  report_->serverFirst = fact.order == VmVariantOrder::kServerFirst;
  report_->vmVariantOption = fact.option;
}
