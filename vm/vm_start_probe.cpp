#include "vm/vm_start_probe.h"

#include <stdio.h>

#include "base/thread.h"
#include "vm/java_description.h"
#include "vm/java_main.h"
#include "vm/vm_output.h"
#include "vm/vm_start.h"

namespace {

// What the VM's thread and the hooks share with the wait. The hooks take no
// context, and a process holds one VM: one state for the process.
struct ProbeState {
  Monitor monitor;
  bool ended = false;  // the attempt is over: the wait may return
  VmStartProbeResult found;
  CreateJavaVmFunction createJavaVm = nullptr;
  // The probe's own copy: a VM left half made may still read it after the
  // caller's options are gone.
  StringList options;
  VmInitArgs arguments;
};

ProbeState state;

// With the lock held.
void endAttempt(VmStartOutcome outcome, int status) {
  if (state.ended)
    return;
  state.found.outcome = outcome;
  state.found.status = status;
  state.ended = true;
  state.monitor.notifyAll();
}

jint JNICALL vfprintfHook(FILE*, const char* format, va_list arguments) {
  // Formatted here, in the VM's call: the arguments are the VM's.
  MonitorLock lock(state.monitor);
  return appendVmOutput(&state.found.output, format, arguments);
}

// The VM asks these to end the process: it must not get control back, or it
// ends it itself. The thread that called stops here for good.
void JNICALL exitHook(jint status) {
  {
    MonitorLock lock(state.monitor);
    endAttempt(VmStartOutcome::kExited, status);
  }
  blockThreadForever();
}

void JNICALL abortHook() {
  {
    MonitorLock lock(state.monitor);
    endAttempt(VmStartOutcome::kAborted, 0);
  }
  blockThreadForever();
}

// java.version and java.vm.name; the wait reads them under the lock.
void readProperties(JNIEnv* env) {
  AnsiString version = javaSystemProperty(env, "java.version");
  AnsiString vmName = javaSystemProperty(env, "java.vm.name");
  MonitorLock lock(state.monitor);
  state.found.version = static_cast<AnsiString&&>(version);
  state.found.vmName = static_cast<AnsiString&&>(vmName);
}

void startOnThisThread(void*) {
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jint status = state.createJavaVm(&vm, reinterpret_cast<void**>(&env), state.arguments.get());
  if (status != JNI_OK) {
    MonitorLock lock(state.monitor);
    endAttempt(VmStartOutcome::kRefused, status);
    return;
  }
  {
    MonitorLock lock(state.monitor);
    state.found.created = true;
  }
  readProperties(env);
  // This thread made the VM and is its main thread: destroying it here
  // detaches it too.
  destroyVm(vm);
  MonitorLock lock(state.monitor);
  endAttempt(VmStartOutcome::kStarted, JNI_OK);
}

// The hooks, as HotSpot takes them: the name, the function in extraInfo.
template <typename Function>
JavaVMOption hookOption(const char* name, Function function) {
  JavaVMOption option;
  option.optionString = const_cast<char*>(name);
  option.extraInfo = reinterpret_cast<void*>(function);
  return option;
}

void copyFound(VmStartProbeResult* probe) {
  probe->outcome = state.found.outcome;
  probe->status = state.found.status;
  probe->created = state.found.created;
  probe->output.assign(state.found.output.c_str(), state.found.output.length());
  probe->version.assign(state.found.version.c_str(), state.found.version.length());
  probe->vmName.assign(state.found.vmName.c_str(), state.found.vmName.length());
}

}  // namespace

bool leavesVmHalfMade(VmStartOutcome outcome) {
  return outcome == VmStartOutcome::kExited || outcome == VmStartOutcome::kAborted ||
         outcome == VmStartOutcome::kTimedOut;
}

void probeVmStart(CreateJavaVmFunction createJavaVm, const StringList& vmOptions,
                  unsigned long timeoutMilliseconds, VmStartProbeResult* probe) {
  probe->outcome = VmStartOutcome::kNotRun;
  const JavaVMOption hooks[] = {hookOption("vfprintf", vfprintfHook),
                                hookOption("exit", exitHook), hookOption("abort", abortHook)};
  state.createJavaVm = createJavaVm;
  for (int i = 0; i < vmOptions.count(); ++i) {
    if (!state.options.append(vmOptions.at(i).c_str(), vmOptions.at(i).length()))
      return;
  }
  if (!state.arguments.build(state.options, hooks, 3) ||
      !startDetachedThread(startOnThisThread, nullptr))
    return;

  MonitorLock lock(state.monitor);
  unsigned long long deadline = monotonicMilliseconds() + timeoutMilliseconds;
  while (!state.ended) {
    unsigned long long now = monotonicMilliseconds();
    if (now >= deadline) {
      endAttempt(VmStartOutcome::kTimedOut, 0);
      break;
    }
    state.monitor.waitFor(static_cast<unsigned long>(deadline - now));
  }
  // Copied under the lock: after a time limit the VM may still be writing.
  copyFound(probe);
}
