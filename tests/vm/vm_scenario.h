#ifndef PELLWORTH_TESTS_VM_VM_SCENARIO_H_
#define PELLWORTH_TESTS_VM_VM_SCENARIO_H_

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/code_page.h"
#include "tests/support/jvm_double_log.h"

// A process can load a VM library and create a VM only once, so each launch
// of the VM stages runs in a fresh child: this test exe, running the disabled
// test DISABLED_VmScenarioChild.Run, which fills a LaunchContext from the
// scenario, calls loadVmLibrary and then (unless only loading) runJavaApplication,
// reports the failure as the launch does, then lets the context go, which is
// the clean-up. Its owner window is a visible window of class
// "SplashScreenWindow", as the splash window would be.
struct VmScenario {
  std::string vmLibraryPath;  // empty: the standard double from the build
  std::vector<std::string> vmOptions;
  std::string mainClass;
  std::vector<std::string> arguments;
  bool loadOnly = false;
  std::vector<std::string> environment;  // extra "NAME=value" for the child
};

struct VmScenarioResult {
  ChildResult process;  // its exit code is that of the child test
  JvmDoubleLog log;     // the double's events
  // What the child recorded: "run" (0, or -1 after a failure of loading or
  // running), "load" (1 or 0), "javaVm", "createJavaVm"... ("set" or "null"), and
  // "cleanedUp" once the context had been destroyed.
  std::map<std::string, std::string> recorded;
  HWND owner = nullptr;  // the child's owner window
  // The double's log as it was while each message box was open.
  std::vector<JvmDoubleLog> logAtBox;

  int runResult() const;
  std::string boxTexts() const;  // every box's text, for failure output
};

VmScenarioResult runVmScenario(const VmScenario& scenario);

// What every run must show: the child completed its clean-up, the double saw
// no misuse of JNI and was never unloaded.
void expectWellBehaved(const VmScenarioResult& result);

// The names of the log's events that are among `names`, in order.
std::vector<std::string> eventSequence(const JvmDoubleLog& log,
                                       const std::vector<std::string>& names);


#endif  // PELLWORTH_TESTS_VM_VM_SCENARIO_H_
