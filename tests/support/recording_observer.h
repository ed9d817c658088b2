#ifndef PELLWORTH_TESTS_SUPPORT_RECORDING_OBSERVER_H_
#define PELLWORTH_TESTS_SUPPORT_RECORDING_OBSERVER_H_

#include <string>
#include <utility>
#include <vector>

#include "common/launch_observer.h"

// Every fact that a launch tells, kept as a kind and a line of text, in the
// order told, for tests to compare with what they expect:
//   probe                 "<step> <path> present|absent"
//   privateRuntime        the home, "" for none
//   registeredCandidate   "<name> <version> in|out"
//   registeredChoice      "<name>" ("" for none), then registeredHome "present|absent"
//   registeredPassedOver  "<name> <VM library> <machine>"
//   installedCandidate    "<origin> <verdict>"
//   installedChoice       "<origin>"
//   splash                "shown|notConfigured|suppressed|console"
//   setting               "[Section] Key=value", and " -> expanded" for one that takes tokens
//   settings              "<main class> <class path>"
//   runtime               "private|registered|installed|none <home>"
//   modulePath, settingsFile, versionRequirement, vmLibrary: the text
class RecordingObserver final : public LaunchObserver {
 public:
  // The lines of one kind, in order.
  std::vector<std::string> lines(const std::string& kind) const;
  // Every fact as "kind: line".
  std::vector<std::string> all() const;

  void modulePath(const char* path) override { add("modulePath", path); }
  void settingsFile(const char* path) override { add("settingsFile", path); }
  void splash(SplashDecision decision) override;
  void setting(const SettingRead& read) override;
  void launchSettings(const LaunchSettingsRead& read) override;
  void probe(const PathProbe& probe) override;
  void privateRuntime(const char* home) override { add("privateRuntime", home); }
  void registeredCandidate(const RegisteredCandidate& candidate) override;
  void registeredChoice(const RegisteredChoice& choice) override;
  void registeredPassedOver(const RegisteredPassedOver& passed) override;
  void installedSource(const char* source) override { add("installedSource", source); }
  void installedFolder(const char* folder) override { add("installedFolder", folder); }
  void installedHome(const InstalledHome& home) override { add("installedHome", home.home); }
  void installedCandidate(const InstalledCandidate& candidate) override;
  void installedChoice(int, const char* origin) override { add("installedChoice", origin); }
  void versionRequirement(const char* phrase) override { add("versionRequirement", phrase); }
  void runtime(const RuntimeChoice& choice) override;
  void vmLibrary(const char* path) override { add("vmLibrary", path); }

 private:
  void add(const char* kind, const std::string& line) { facts_.push_back({kind, line}); }

  std::vector<std::pair<std::string, std::string>> facts_;
};

#endif  // PELLWORTH_TESTS_SUPPORT_RECORDING_OBSERVER_H_
