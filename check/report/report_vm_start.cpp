#include "check/report/report_vm_start.h"

#include "check/formats/pe_image.h"
#include "check/report/report_names.h"
#include "check/report/report_writer.h"
#include "check/formats/text_encoding.h"
#include "common/pe_header.h"

namespace {

void line(std::string* out, const std::string& text) {
  *out += text;
  *out += '\n';
}

const char* jniStatusName(int status) {
  switch (status) {
    case 0:
      return "JNI_OK";
    case -1:
      return "JNI_ERR";
    case -2:
      return "JNI_EDETACHED";
    case -3:
      return "JNI_EVERSION";
    case -4:
      return "JNI_ENOMEM";
    case -5:
      return "JNI_EEXIST";
    case -6:
      return "JNI_EINVAL";
  }
  return "an unknown status";
}

std::string ownToolName() {
  return kOwnMachine == kMachineAmd64 ? "the 64-bit pellworth-check" : "the 32-bit pellworth-check";
}

std::string resultText(const VmStartFact& f) {
  switch (f.outcome) {
    case VmStartOutcome::kStarted:
      return "started: java.version " + f.version + ", java.vm.name " + f.vmName +
             "; destroyed again, main not called";
    case VmStartOutcome::kRefused:
      return "refused: JNI_CreateJavaVM returned " + std::to_string(f.status) + " (" +
             jniStatusName(f.status) + ")";
    case VmStartOutcome::kExited:
      return "the VM called exit(" + std::to_string(f.status) +
             ") during its start: it ends the launcher with exit code " +
             std::to_string(f.status);
    case VmStartOutcome::kAborted:
      return "the VM called abort during its start: it gives up and ends the launcher";
    case VmStartOutcome::kTimedOut:
      return std::string(f.created ? "started, but not ended" : "not started") + " within " +
             std::to_string(f.timeoutSeconds) + " s: given up";
    case VmStartOutcome::kNotRun:
      break;
  }
  return "not run: no thread or no memory for it";
}

}  // namespace

void vmStartSection(const CheckReport& r, std::string* out) {
  const VmStartFact& f = r.vmStart;
  if (f.step == VmStartStep::kNotAsked)
    return;
  line(out, "");
  switch (f.step) {
    case VmStartStep::kNotReached:
      line(out, "VM start        not attempted: the launch ends before it loads a VM library" +
                    std::string(r.plan.settingsRead && r.plan.runtimeHome.empty()
                                    ? "; a runtime in jre\\ beside the launcher, or one that "
                                      "the search finds within the version range, would let "
                                      "it start a VM"
                                    : " (the verdict says why)"));
      return;
    case VmStartStep::kOtherMachine:
      if (f.otherTool.empty())
        line(out, "VM start        not attempted: " + f.vmLibrary + " is built for " +
                      r.vm.machine + ", and only an ARM64 process can start an ARM64 VM: " +
                      "start the ARM64 launcher itself on an ARM64 Windows");
      else
        line(out, "VM start        not attempted: " + f.vmLibrary + " is built for " +
                      r.vm.machine + ", and " + ownToolName() + " cannot load it: run " +
                      f.otherTool + " with --start-vm");
      return;
    case VmStartStep::kNotLoaded:
      line(out, "VM start        not attempted: " + f.vmLibrary +
                    " did not load (the verdict says why)");
      return;
    default:
      break;
  }
  line(out, "VM start        " + f.vmLibrary + ": JNI_CreateJavaVM with the " +
                std::to_string(r.vmOptions.size()) +
                " options above, after the tool's vfprintf, exit and abort hooks (time limit " +
                std::to_string(f.timeoutSeconds) + " s)");
  line(out, "  result      " + resultText(f));
  if (f.output.empty()) {
    line(out, "  VM output   (none)");
  } else {
    line(out, "  VM output");
    messageLines(out, f.output);
  }
}

void vmExitVerdict(const CheckReport& r, std::string* out) {
  if (r.vmExits)
    line(out, "Verdict: the VM ends the launcher during its start, with exit code " +
                  std::to_string(r.vmExitStatus) + " and no message" +
                  (r.vmStart.step == VmStartStep::kAttempted
                       ? ""
                       : " (the launcher shows no box; the problems say why)"));
  else
    line(out, "Verdict: the VM gives up during its start and ends the launcher, with no "
              "message");
}

void vmWordsBesideVerdict(const CheckReport& r, std::string* out) {
  const VmStartFact& f = r.vmStart;
  if (f.step != VmStartStep::kAttempted || f.output.empty() ||
      f.outcome == VmStartOutcome::kStarted || f.outcome == VmStartOutcome::kTimedOut)
    return;
  line(out, "  The VM's own words, on its output, which a windowed launcher does not have:");
  messageLines(out, f.output);
}

void vmStartJson(const VmStartFact& f, JsonWriter* json) {
  bool attempted = f.step == VmStartStep::kAttempted;
  json->key("vmStart");
  json->beginObject();
  json->key("attempted");
  json->boolean(attempted);
  json->key("step");
  json->string(vmStartStepName(f.step));
  json->key("vmLibrary");
  json->stringOrNull(ansiToUtf8(f.vmLibrary), f.step != VmStartStep::kNotAsked &&
                                                  f.step != VmStartStep::kNotReached);
  json->key("otherTool");
  json->stringOrNull(ansiToUtf8(f.otherTool),
                     f.step == VmStartStep::kOtherMachine && !f.otherTool.empty());
  json->key("timeoutSeconds");
  if (attempted)
    json->number(f.timeoutSeconds);
  else
    json->null();
  json->key("outcome");
  json->stringOrNull(vmStartOutcomeName(f.outcome), attempted);
  json->key("started");
  json->boolean(attempted && f.outcome == VmStartOutcome::kStarted);
  // The JNI status of a refusal (0 for a start), the exit status of a VM
  // that called exit; null otherwise.
  json->key("status");
  if (attempted && (f.outcome == VmStartOutcome::kStarted ||
                    f.outcome == VmStartOutcome::kRefused ||
                    f.outcome == VmStartOutcome::kExited))
    json->number(f.status);
  else
    json->null();
  json->key("output");
  json->stringOrNull(ansiToUtf8(f.output), attempted);
  json->key("version");
  json->stringOrNull(f.version, !f.version.empty());
  json->key("vmName");
  json->stringOrNull(f.vmName, !f.vmName.empty());
  json->endObject();
}
