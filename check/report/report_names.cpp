#include "check/report/report_names.h"

#include "common/pe_header.h"

namespace {

template <typename Enum, size_t count>
const char* nameOf(const char* const (&names)[count], Enum value) {
  return names[static_cast<size_t>(value)];
}

constexpr const char* kFindingKinds[] = {
    "settingsMissing", "splash",        "wildcard",         "classPathEntryMissing",
    "damagedJar",      "mainClassMissing", "classVersion",  "mainMethodMissing",
    "vmOptionQuote",   "utf8Settings",  "bitness",          "dependency",
    "export",          "vmStartTimeout", "javaCommandOption", "mainModuleClass",
    "mainClassFile",   "plantedDll",    "relativePath",  "quotedValue",      "dpiAwareness",
    "superclass",      "otherRegistryView", "runtimeImage", "dllBesideLauncher",
    "notAnOption",     "refusedOption", "moduleMissing",
    "droppedOption",   "classPathReplaced", "manifestOptions", "launcherAgent",
    "manifestSplash",  "manifestClassPath", "runtimeModules", "downloadPage",
};
static_assert(sizeof(kFindingKinds) / sizeof(kFindingKinds[0]) == kFindingKindCount,
              "one name for each kind of finding");

constexpr const char* kEntryKinds[] = {"folder", "jar", "damaged", "missing"};
static_assert(sizeof(kEntryKinds) / sizeof(kEntryKinds[0]) ==
                  static_cast<size_t>(EntryKind::kMissing) + 1,
              "one name for each kind of entry");

constexpr const char* kVerdicts[] = {"main", "message", "silent", "vmExit"};
static_assert(sizeof(kVerdicts) / sizeof(kVerdicts[0]) ==
                  static_cast<size_t>(Verdict::kVmExit) + 1,
              "one name for each verdict");

constexpr const char* kVmStartSteps[] = {"notAsked", "notReached", "otherMachine", "notLoaded",
                                         "attempted"};
static_assert(sizeof(kVmStartSteps) / sizeof(kVmStartSteps[0]) ==
                  static_cast<size_t>(VmStartStep::kAttempted) + 1,
              "one name for each step of the VM start");

constexpr const char* kVmStartOutcomes[] = {"notRun", "started", "refused",
                                            "exited", "aborted", "timedOut"};
static_assert(sizeof(kVmStartOutcomes) / sizeof(kVmStartOutcomes[0]) ==
                  static_cast<size_t>(VmStartOutcome::kTimedOut) + 1,
              "one name for each end of the VM start");

constexpr const char* kLauncherKinds[] = {"gui", "console"};
constexpr const char* kDpiModes[] = {"unaware", "system", "perMonitor", "perMonitorV2"};
static_assert(sizeof(kDpiModes) / sizeof(kDpiModes[0]) ==
                  static_cast<size_t>(DpiMode::kPerMonitorV2) + 1,
              "one name for each awareness");

constexpr const char* kStepEvents[] = {"setting", "value", "probe", "candidate", "choice"};
static_assert(sizeof(kStepEvents) / sizeof(kStepEvents[0]) ==
                  static_cast<size_t>(StepEvent::kChoice) + 1,
              "one name for each event");

}  // namespace

const char* findingKindName(FindingKind kind) { return nameOf(kFindingKinds, kind); }
const char* entryKindName(EntryKind kind) { return nameOf(kEntryKinds, kind); }
const char* verdictName(Verdict verdict) { return nameOf(kVerdicts, verdict); }
const char* launcherKindName(LauncherKind kind) { return nameOf(kLauncherKinds, kind); }
const char* dpiModeName(DpiMode mode) { return nameOf(kDpiModes, mode); }
const char* stepEventName(StepEvent event) { return nameOf(kStepEvents, event); }
const char* vmStartStepName(VmStartStep step) { return nameOf(kVmStartSteps, step); }
const char* vmStartOutcomeName(VmStartOutcome outcome) {
  return nameOf(kVmStartOutcomes, outcome);
}

const char* installedVerdictName(RuntimeVerdict verdict, bool chosen) {
  return chosen ? "taken" : runtimeVerdictName(verdict);
}

const char* registryViewName(uint16_t machine) {
  return machine == kMachineI386 ? "32-bit" : "64-bit";
}
