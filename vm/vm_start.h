#ifndef PELLWORTH_VM_VM_START_H_
#define PELLWORTH_VM_VM_START_H_

#include "launcher/launch_context.h"

// Creates the VM from vmOptions through createJavaVm; fills javaVm and
// jniEnv. False after reporting the failure.
bool startVm(LaunchContext& context);

#endif  // PELLWORTH_VM_VM_START_H_
