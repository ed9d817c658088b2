#ifndef PELLWORTH_TESTS_NATIVE_NATIVE_SCENARIO_H_
#define PELLWORTH_TESTS_NATIVE_NATIVE_SCENARIO_H_

#include <string>
#include <vector>

// The VM hosting code against the real JVM. A process can create one JVM
// only, so each launch runs in a child forked from the test: it opens
// libjvm.so by its full path, fills a LaunchContext, calls startVm and then
// invokeMainClass, records the failure that either returned, and destroys the
// VM; it then exits as the launcher does: 0 when main was called and the
// thread left the VM, else -1 (255).
struct NativeScenario {
  std::string jvmLibrary;  // a libjvm.so; "" for the setup's OpenJDK
  std::vector<std::string> vmOptions;  // the class path of the Java fixtures comes first
  // The options are VM parameters, read as the launcher reads them
  // (rewriteJavaOptions) before the VM gets them.
  bool asVmParameters = false;
  std::string mainClass;
  std::vector<std::string> arguments;
  std::vector<std::string> environment;  // "NAME=value", set in the child first
};

// A failure's message, which the launcher would show in a box.
struct NativeReport {
  std::string text;  // the message as the user would see it (formatFailure)
  int message = 0;   // its number in the catalogue (Message)
};

struct NativeScenarioResult {
  bool exited = false;   // the child ended by itself (no signal, no time limit)
  int exitStatus = -1;   // its exit status then
  std::string output;    // the child's standard output: what Java printed
  std::string errors;    // its error output: the VM's descriptions
  bool started = false;  // startVm returned no failure
  bool invoked = false;  // invokeMainClass returned no failure
  bool silent = false;   // the failure was a silent one
  // What the windowed launcher without an error output shows of a silent
  // failure that Java described (formatJavaDescription); "" for none.
  std::string described;
  bool cleanedUp = false;  // the context's destruction returned
  std::vector<NativeReport> reports;  // the failure's message, if it has one
  std::vector<std::string> passedOptions;  // what the VM got, with asVmParameters
  bool serverFirst = false;  // the VM library order that the parameters chose
};

// The libjvm.so of every VM found where Debian keeps them, the setup's
// OpenJDK first.
std::vector<std::string> realVmLibraries();

NativeScenarioResult runNativeScenario(const NativeScenario& scenario);

// The same launch by the java command of the scenario's runtime (of the
// setup's JDK for the default VM): the same class path,
// options, main class (dotted), arguments and environment. Its `output` and
// `errors` are java's; `exited` means it ended with status 0.
NativeScenarioResult runJavaCommand(const NativeScenario& scenario);

#endif  // PELLWORTH_TESTS_NATIVE_NATIVE_SCENARIO_H_
