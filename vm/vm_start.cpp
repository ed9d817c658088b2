#include "vm/vm_start.h"

#include "base/heap_block.h"

namespace {

jint createVm(CreateJavaVmFunction createJavaVm, const StringList& vmOptions, JavaVM** javaVm,
             JNIEnv** jniEnv) {
  // JNI_CreateJavaVM copies what it keeps: the array can go when it returns.
  int count = vmOptions.count();
  ScopedHeapBlock<JavaVMOption> options = allocateBlock<JavaVMOption>(static_cast<size_t>(count));
  if (!options.valid())
    return JNI_ENOMEM;
  for (int i = 0; i < count; ++i) {
    // The VM only reads the text; it stays in vmOptions until after the VM
    // is destroyed.
    options.get()[i].optionString = const_cast<char*>(vmOptions.at(i).c_str());
    options.get()[i].extraInfo = nullptr;
  }
  JavaVMInitArgs arguments;
  arguments.version = JNI_VERSION_1_2;
  arguments.nOptions = count;
  arguments.options = options.get();
  arguments.ignoreUnrecognized = JNI_FALSE;
  return createJavaVm(javaVm, reinterpret_cast<void**>(jniEnv), &arguments);
}

}  // namespace

LaunchFailure startVm(CreateJavaVmFunction createJavaVm, const StringList& vmOptions,
                      JavaVM** javaVm, JNIEnv** jniEnv) {
  if (createVm(createJavaVm, vmOptions, javaVm, jniEnv) != JNI_OK)
    return vmNotCreated();
  return LaunchFailure();
}

LaunchFailure vmNotCreated() {
  return LaunchFailure::message(Message::kCreateJavaVmFailed);
}
