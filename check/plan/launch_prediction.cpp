#include "check/plan/launch_prediction.h"

#include "common/main_form.h"

#include <windows.h>

#include "check/plan/check_host.h"
#include "check/checks/class_path.h"
#include "check/checks/dpi_awareness_check.h"
#include "check/formats/file_io.h"
#include "check/checks/jar_manifest_check.h"
#include "check/checks/java_option_check.h"
#include "check/record/launcher_facts.h"
#include "check/checks/main_class_check.h"
#include "check/checks/module_check.h"
#include "check/checks/module_search.h"
#include "check/checks/other_view_check.h"
#include "check/report/report_names.h"
#include "check/record/plan_recorder.h"
#include "check/checks/runtime_story.h"
#include "check/checks/settings_check.h"
#include "check/checks/main_class_value_check.h"
#include "check/formats/text_encoding.h"
#include "check/checks/vm_option_check.h"
#include "check/plan/vm_start_check.h"
#include "common/error_report.h"
#include "common/launch_context.h"
#include "config/settings_schema.h"
#include "launcher/launch_plan.h"
#include "vm/java_main.h"
#include "vm/vm_start.h"

namespace {

std::string text(const AnsiString& s) {
  return std::string(s.c_str(), static_cast<size_t>(s.length()));
}

// A bound as the requirement phrase names it; an open one is no limit.
std::string boundText(const JavaVersion& bound) {
  return isOpenVersionBound(bound) ? "any" : text(formatJavaVersion(bound));
}

// What ends a launch, weakest first: of those foreseen, the launch meets
// the strongest first, so that one is what happens.
enum class EndingCause : unsigned char {
  kNone,            // main runs
  kMainClass,       // the VM does not find the main class, or it has no main
  kModuleMissing,   // the VM ends the process as it starts
  kOptionRefused,   // the VM is not created
  kVmStartEnded,    // --start-vm: the VM ended the process itself
  kPlanFailure,     // the plan's own failure, or the VM start's
};

// How the launch ends: the strongest cause told, whatever the order.
class Ending {
 public:
  explicit Ending(const LauncherFacts& launcher) : launcher_(launcher) {}

  // The message as a launcher of that build and kind gives it out: its own
  // download page, and the console twin's line on standard error.
  void withMessage(EndingCause cause, const LaunchFailure& failure) {
    if (!outranks(cause))
      return;
    verdict_ = Verdict::kMessage;
    AnsiString shown = formatFailureForPage(failure, launcher_.downloadPage.c_str());
    if (launcher_.kind == LauncherKind::kConsole)
      endFailureLine(&shown);
    message_ = text(shown);
  }
  void silently(EndingCause cause) {
    if (outranks(cause))
      verdict_ = Verdict::kSilent;
  }
  // The VM ends the process during its start, before any message: it exits
  // with `status`, or gives up.
  void byTheVm(EndingCause cause, bool exits, int status) {
    if (!outranks(cause))
      return;
    verdict_ = Verdict::kVmExit;
    vmExits_ = exits;
    vmExitStatus_ = status;
  }
  void with(EndingCause cause, const LaunchFailure& failure) {
    if (failure.isMessage())
      withMessage(cause, failure);
    else if (failure.isSilent())
      silently(cause);
  }
  void into(CheckReport* report) const {
    report->verdict = verdict_;
    report->message = message_;
    report->vmExits = vmExits_;
    report->vmExitStatus = vmExitStatus_;
  }

 private:
  // Takes `cause` when it is stronger than the one held: what it says is
  // then the ending.
  bool outranks(EndingCause cause) {
    if (cause <= cause_)
      return false;
    cause_ = cause;
    message_.clear();
    vmExits_ = false;
    vmExitStatus_ = 0;
    return true;
  }

  const LauncherFacts& launcher_;
  EndingCause cause_ = EndingCause::kNone;
  Verdict verdict_ = Verdict::kMain;
  std::string message_;
  bool vmExits_ = false;
  int vmExitStatus_ = 0;
};

std::vector<std::string> texts(const StringList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i)
    out.push_back(text(list.at(i)));
  return out;
}

}  // namespace

bool predictLaunch(const CheckRequest& request, CheckReport* report, std::string* usageError) {
  LauncherFacts launcher;
  if (!readLauncherFacts(request.launcher, &launcher, usageError))
    return false;

  // The launch's current folder, by default the launcher's own, must be the
  // process's before the plan runs: relative paths follow it.
  std::string currentFolder =
      request.currentFolder.empty() ? launcher.folder : fullPathOf(request.currentFolder);
  if (!isFolder(currentFolder)) {
    *usageError = "no such folder: " + currentFolder;
    return false;
  }
  // One that exists yet cannot be entered (too long a path, no right to
  // pass through it) would leave the relative paths following another.
  if (!SetCurrentDirectoryA(currentFolder.c_str())) {
    *usageError = "cannot enter the folder " + currentFolder;
    return false;
  }

  Findings findings;
  SplashReport splash;
  VmLibraryReport vm;
  PlanRecord plan;
  LaunchContext context;
  CheckHost host(launcher, request.arguments, &splash, &vm, &findings);
  ReportObserver observer(&plan);
  Ending ending(launcher);
  VmStartFact vmStart;
  LaunchFailure failure = planLaunch(host, &observer, context);
  const bool planFailed = failure.failed();
  if (request.startVm && !planFailed)
    failure = checkVmStart(context, vm, request.startVmTimeoutSeconds, &vmStart, &findings);
  else if (request.startVm)
    vmStart.step = VmStartStep::kNotReached;
  ending.with(EndingCause::kPlanFailure, failure);
  // The VM ends the process itself: no message, and main is never reached.
  if (vmStart.step == VmStartStep::kAttempted && (vmStart.outcome == VmStartOutcome::kExited ||
                                                  vmStart.outcome == VmStartOutcome::kAborted))
    ending.byTheVm(EndingCause::kVmStartEnded, vmStart.outcome == VmStartOutcome::kExited,
                   vmStart.status);

  bool settingsFound = checkSettingsFileFound(plan, &findings);
  std::vector<std::string> vmOptions = texts(context.vmOptions);
  checkSettingsText(plan, vmOptions, &findings);
  const std::string registryView = registryViewName(launcher.machine);
  std::string runtimeWhy, runtimeRelease;
  MainClassReport main;
  if (plan.settingsRead) {
    report->minimumVersion = boundText(plan.minimum);
    report->maximumVersion = boundText(plan.maximum);
    runtimeWhy = explainRuntime(plan, registryView);
    if (!plan.runtimeHome.empty())
      runtimeRelease = releaseVersionOf(plan.runtimeHome);
    checkDpiAwareness(launcher, runtimeRelease, &findings);
    noteOtherRegistryView(launcher.machine, plan.runtimeHome, plan.minimum, plan.maximum,
                          &findings);
    // The VM refuses the java command's own options, words that are no
    // option and options its Java dropped before main is looked for; a VM
    // that was started has said so itself.
    JarOption jar = jarOptionOf(plan);
    bool javaCommandOptions = checkJavaOptions(plan, jar, &findings);
    bool refusedOptions =
        checkVmOptions(plan, vmOptions, vmOptionJudgeOf(plan, runtimeRelease), &findings);
    if ((javaCommandOptions || refusedOptions) && !planFailed &&
        vmStart.step != VmStartStep::kAttempted)
      ending.withMessage(EndingCause::kOptionRefused, vmNotCreated());
    noteDefaultDownloadPage(plan, launcher.downloadPage, &findings);
    // A module found nowhere: the VM ends the process as it starts.
    if (checkModules(vmOptions, plan.runtimeHome, &findings) && !planFailed &&
        vmStart.step != VmStartStep::kAttempted)
      ending.byTheVm(EndingCause::kModuleMissing, true, 1);
    ModuleSearch modules = moduleSearchOf(vmOptions, plan.runtimeHome);
    MainClassOutcome outcome =
        checkMainClass(plan.classPath, plan.mainClass, runtimeRelease,
                       previewEnabled(context.vmOptions), modules, plan.classPathExpansions,
                       &main, &findings);
    checkJarManifests(jar, main, vmOptions, &findings);
    if (const SettingFact* written = plan.setting(settings::kMainClass))
      checkMainClassName(written->value, plan.classPath, &findings);
    switch (outcome) {
      case MainClassOutcome::kClassNotFound:
        // The VM's own failure for a class it cannot load, named as the VM names it.
        ending.withMessage(EndingCause::kMainClass,
                           mainClassNotFound(ansiToModifiedUtf8(plan.mainClass).c_str()));
        break;
      case MainClassOutcome::kNoMainMethod:
        ending.silently(EndingCause::kMainClass);
        break;
      case MainClassOutcome::kMainFound:
        break;
    }
  }

  report->currentFolder = currentFolder;
  report->arguments = request.arguments;
  report->settingsFound = settingsFound;
  report->vmOptions = vmOptions;
  report->mainClass = text(context.mainClass);
  report->splash = splash;
  report->registryView = registryView;
  report->runtimeWhy = runtimeWhy;
  report->runtimeRelease = runtimeRelease;
  report->vm = vm;
  report->vmStart = vmStart;
  report->main = main;
  report->findings = findings;
  ending.into(report);
  report->plan = static_cast<PlanRecord&&>(plan);
  report->launcher = static_cast<LauncherFacts&&>(launcher);
  return true;
}
