#include "check/plan/vm_start_check.h"

#include "common/pe_header.h"
#include "vm/vm_library.h"
#include "vm/vm_start.h"
#include "vm/vm_start_probe.h"

namespace {

std::string text(const AnsiString& s) {
  return std::string(s.c_str(), static_cast<size_t>(s.length()));
}

}  // namespace

LaunchFailure checkVmStart(const LaunchContext& context, const VmLibraryReport& vm,
                           unsigned long timeoutSeconds, VmStartFact* found, Findings* findings) {
  VmStartFact& fact = *found;
  fact.vmLibrary = text(context.vmLibraryPath);
  fact.timeoutSeconds = timeoutSeconds;
  // A process loads a library of its own machine only: the other tool can.
  if (vm.imageMachine != kOwnMachine) {
    fact.step = VmStartStep::kOtherMachine;
    // No pellworth-check is built for ARM64: only the launcher can start its VM.
    if (vm.imageMachine == kMachineArm64)
      fact.otherTool = "";
    else
      fact.otherTool = kOwnMachine == kMachineAmd64
                           ? "the 32-bit pellworth-check.exe (win32\\pellworth-check.exe)"
                           : "the 64-bit pellworth-check.exe (win64\\pellworth-check.exe)";
    return LaunchFailure::success();
  }
  CreateJavaVmFunction createJavaVm = nullptr;
  GetDefaultJavaVmInitArgsFunction getDefaultJavaVmInitArgs = nullptr;
  LaunchFailure failure =
      loadVmLibrary(context.vmLibraryPath.c_str(), &createJavaVm, &getDefaultJavaVmInitArgs);
  if (failure.failed()) {
    fact.step = VmStartStep::kNotLoaded;
    return failure;
  }

  fact.step = VmStartStep::kAttempted;
  VmStartProbeResult probe;
  probeVmStart(createJavaVm, context.vmOptions, timeoutSeconds * 1000ul, &probe);
  fact.outcome = probe.outcome;
  fact.status = probe.status;
  fact.created = probe.created;
  fact.output = text(probe.output);
  fact.version = text(probe.version);
  fact.vmName = text(probe.vmName);
  if (probe.outcome == VmStartOutcome::kTimedOut)
    findings->problem(
        FindingKind::kVmStartTimeout,
        std::string(probe.created ? "the VM started but did not end" : "the VM did not start") +
            " within " + std::to_string(timeoutSeconds) +
            " s: the launch waits as long (a debugger agent with suspend=y waits for its "
            "debugger)");
  if (probe.outcome == VmStartOutcome::kRefused)
    return vmNotCreated();
  return LaunchFailure::success();
}
