#ifndef PELLWORTH_CHECK_VM_START_FACT_H_
#define PELLWORTH_CHECK_VM_START_FACT_H_

#include <string>

#include "vm/vm_start_probe.h"

// What --start-vm found when the tool started the VM itself.
enum class VmStartStep {
  kNotAsked,      // no --start-vm: no VM library is loaded
  kNotReached,    // the launch ends before its VM library is loaded
  kOtherMachine,  // the library is for the other machine: the other tool loads it
  kNotLoaded,     // loading it for real failed (the launch's message says why)
  kAttempted,     // JNI_CreateJavaVM was called: `outcome` tells how it ended
};

struct VmStartFact {
  VmStartStep step = VmStartStep::kNotAsked;
  VmStartOutcome outcome = VmStartOutcome::kNotRun;
  std::string vmLibrary;
  unsigned long timeoutSeconds = 0;
  int status = 0;        // refused: the JNI status; exited: the exit status
  bool created = false;  // JNI_CreateJavaVM returned JNI_OK
  std::string output;    // what the VM wrote during its start, as it wrote it
  std::string version;   // java.version, "" when not read
  std::string vmName;    // java.vm.name, "" when not read
  std::string otherTool;  // kOtherMachine: the tool to use instead
};

#endif  // PELLWORTH_CHECK_VM_START_FACT_H_
