#ifndef PELLWORTH_VM_VM_START_PROBE_H_
#define PELLWORTH_VM_VM_START_PROBE_H_

#include "base/ansi_string.h"
#include "base/string_list.h"
#include "common/launch_context.h"

// How an attempt to start the VM ended.
enum class VmStartOutcome {
  kNotRun,    // no thread or no memory for it
  kStarted,   // created, its properties read, and destroyed again
  kRefused,   // JNI_CreateJavaVM returned the error `status`
  kExited,    // the VM called the exit hook with `status`, to end the process
  kAborted,   // the VM called the abort hook, to end the process
  kTimedOut,  // it had not ended when the time limit passed
};

// What the VM said while it started.
struct VmStartProbeResult {
  VmStartOutcome outcome = VmStartOutcome::kNotRun;
  int status = 0;        // kRefused: the JNI status; kExited: the exit status
  bool created = false;  // JNI_CreateJavaVM returned JNI_OK (also before a time limit)
  AnsiString output;     // everything the VM wrote through vfprintf, in order
  AnsiString version;    // the java.version property, in modified UTF-8
  AnsiString vmName;     // java.vm.name
};

// Starts the VM as startVm does, with the same options, the JNI version and
// ignoreUnrecognized as the launch's, after three hooks of its own: vfprintf,
// which takes the VM's every line (HotSpot takes the options in order, and
// writes about one before its vfprintf hook was given to its own error
// output: so the hooks come first), exit and abort. It runs on a thread of
// its own: the exit and abort hooks must not return (the VM would end the
// process), so they stop that thread for good and end the wait; so does
// `timeoutMilliseconds`. A VM that started is asked for java.version and
// java.vm.name and destroyed. Never calls main.
//
// Once per process. After kExited, kAborted or kTimedOut the VM is half made
// and a thread of it may still run: the caller tells what it found and ends
// the process (endProcessNow) without calling into the VM.
void probeVmStart(CreateJavaVmFunction createJavaVm, const StringList& vmOptions,
                  unsigned long timeoutMilliseconds, VmStartProbeResult* probe);

// Whether the outcome leaves the VM half made, with a thread of it stopped.
bool leavesVmHalfMade(VmStartOutcome outcome);

#endif  // PELLWORTH_VM_VM_START_PROBE_H_
