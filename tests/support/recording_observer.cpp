#include "tests/support/recording_observer.h"

#include "common/pe_header.h"

namespace {

std::string versionText(const JavaVersion& v) {
  return std::to_string(v.components[0]) + "." + std::to_string(v.components[1]) + "." +
         std::to_string(v.components[2]) + "." + std::to_string(v.components[3]);
}

}  // namespace

std::vector<std::string> RecordingObserver::lines(const std::string& kind) const {
  std::vector<std::string> out;
  for (const auto& fact : facts_) {
    if (fact.first == kind)
      out.push_back(fact.second);
  }
  return out;
}

std::vector<std::string> RecordingObserver::all() const {
  std::vector<std::string> out;
  for (const auto& fact : facts_)
    out.push_back(fact.first + ": " + fact.second);
  return out;
}

// The names are indexed by the enum's numeric value, so their order must follow that of
// SplashDecision; a new enumerator needs a name here too.
void RecordingObserver::splash(SplashDecision decision) {
  const char* names[] = {"shown", "notConfigured", "suppressed", "console"};
  add("splash", names[static_cast<int>(decision)]);
}

void RecordingObserver::setting(const SettingRead& read) {
  std::string line = std::string("[") + read.name.section + "] " + read.name.key + "=" + read.value;
  // A null `expanded` means there is no expansion to show, while an empty one still adds the
  // arrow. Value "a" expanded to "b" in section S, key K, reads "[S] K=a -> b".
  if (read.expanded)
    line += std::string(" -> ") + read.expanded;
  add("setting", line);
}

void RecordingObserver::launchSettings(const LaunchSettingsRead& read) {
  add("settings", std::string(read.mainClass) + " " + read.classPath);
}

void RecordingObserver::probe(const PathProbe& probe) {
  add("probe", std::string(launchStepName(probe.step)) + " " + probe.path +
                   (probe.present ? " present" : " absent"));
}

void RecordingObserver::registeredCandidate(const RegisteredCandidate& candidate) {
  add("registeredCandidate", std::string(candidate.name) + " " + versionText(candidate.version) +
                                 (candidate.inRange ? " in" : " out"));
}

// An empty name means that nothing was chosen: it is still recorded, but no registeredHome line
// follows, as there is no home to report on.
void RecordingObserver::registeredChoice(const RegisteredChoice& choice) {
  add("registeredChoice", choice.name);
  if (*choice.name)
    add("registeredHome", choice.homePresent ? "present" : "absent");
}

void RecordingObserver::registeredPassedOver(const RegisteredPassedOver& passed) {
  char machine[kPeMachineTextSize];
  formatPeMachine(passed.machine, machine);
  add("registeredPassedOver", std::string(passed.name) + " " + passed.vmLibrary + " " + machine);
}

void RecordingObserver::installedCandidate(const InstalledCandidate& candidate) {
  add("installedCandidate",
      std::string(candidate.origin) + " " + runtimeVerdictName(candidate.verdict));
}

void RecordingObserver::runtime(const RuntimeChoice& choice) {
  // Indexed by the numeric value of the source, so this order has to match its enum.
  const char* sources[] = {"none", "private", "registered", "installed"};
  add("runtime", std::string(sources[static_cast<int>(choice.source)]) + " " + choice.home);
}
