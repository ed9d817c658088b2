#ifndef PELLWORTH_VM_VM_START_H_
#define PELLWORTH_VM_VM_START_H_

#include "base/string_list.h"
#include "common/launch_context.h"
#include "common/launch_failure.h"

// Creates the VM with `vmOptions` through `createJavaVm`, into `javaVm` and
// `jniEnv`. kCreateJavaVmFailed when it is not created.
LaunchFailure startVm(CreateJavaVmFunction createJavaVm, const StringList& vmOptions,
                      JavaVM** javaVm, JNIEnv** jniEnv);

#endif  // PELLWORTH_VM_VM_START_H_
