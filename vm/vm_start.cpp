#include "vm/vm_start.h"

bool VmInitArgs::build(const StringList& vmOptions, const JavaVMOption* leading,
                       int leadingCount) {
  int count = leadingCount + vmOptions.count();
  options_ = allocateBlock<JavaVMOption>(static_cast<size_t>(count));
  if (!options_.valid())
    return false;
  for (int i = 0; i < leadingCount; ++i)
    options_.get()[i] = leading[i];
  for (int i = 0; i < vmOptions.count(); ++i) {
    // The VM only reads the text; it stays in vmOptions until after the VM
    // is destroyed.
    options_.get()[leadingCount + i].optionString = const_cast<char*>(vmOptions.at(i).c_str());
    options_.get()[leadingCount + i].extraInfo = nullptr;
  }
  arguments_.version = JNI_VERSION_1_2;
  arguments_.nOptions = count;
  arguments_.options = options_.get();
  arguments_.ignoreUnrecognized = JNI_FALSE;
  return true;
}

LaunchFailure vmNotCreated() {
  return LaunchFailure::message(Message::kCreateJavaVmFailed);
}

LaunchFailure startVm(CreateJavaVmFunction createJavaVm, const StringList& vmOptions,
                      JavaVM** javaVm, JNIEnv** jniEnv) {
  // JNI_CreateJavaVM copies what it keeps: the array can go when it returns.
  VmInitArgs arguments;
  if (!arguments.build(vmOptions) ||
      createJavaVm(javaVm, reinterpret_cast<void**>(jniEnv), arguments.get()) != JNI_OK)
    return vmNotCreated();
  return LaunchFailure::success();
}
