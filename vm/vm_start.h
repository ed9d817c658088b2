#ifndef PELLWORTH_VM_VM_START_H_
#define PELLWORTH_VM_VM_START_H_

#include "base/heap_block.h"
#include "base/string_list.h"
#include "common/launch_context.h"
#include "common/launch_failure.h"

// The arguments of the VM's creation as the launcher makes them: JNI 1.2,
// unrecognised options refused, and `vmOptions` in their order, each without
// extraInfo, after `leading` options of the caller's (the launcher gives
// none). The texts are borrowed: they must outlive the creation.
class VmInitArgs {
 public:
  VmInitArgs() = default;
  VmInitArgs(const VmInitArgs&) = delete;
  VmInitArgs& operator=(const VmInitArgs&) = delete;

  // False when memory ran short.
  bool build(const StringList& vmOptions, const JavaVMOption* leading = nullptr,
             int leadingCount = 0);
  JavaVMInitArgs* get() { return &arguments_; }

 private:
  ScopedHeapBlock<JavaVMOption> options_;
  JavaVMInitArgs arguments_ = {};
};

// kCreateJavaVmFailed: the VM was not created.
LaunchFailure vmNotCreated();

// Creates the VM with `vmOptions` through `createJavaVm`, into `javaVm` and
// `jniEnv`. kCreateJavaVmFailed when it is not created.
LaunchFailure startVm(CreateJavaVmFunction createJavaVm, const StringList& vmOptions,
                      JavaVM** javaVm, JNIEnv** jniEnv);

#endif  // PELLWORTH_VM_VM_START_H_
