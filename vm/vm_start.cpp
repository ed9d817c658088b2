#include "vm/vm_start.h"

#include "base/heap_block.h"
#include "launcher/error_report.h"
#include "launcher/messages.h"

namespace {

jint createVm(LaunchContext& context) {
  // JNI_CreateJavaVM copies what it keeps: the array can go when it returns.
  int count = context.vmOptions.count();
  ScopedHeapBlock<JavaVMOption> options = allocateBlock<JavaVMOption>(static_cast<size_t>(count));
  if (!options.valid())
    return JNI_ENOMEM;
  for (int i = 0; i < count; ++i) {
    // The VM only reads the text; it stays in vmOptions until after the VM
    // is destroyed.
    options.get()[i].optionString = const_cast<char*>(context.vmOptions.at(i).c_str());
    options.get()[i].extraInfo = nullptr;
  }
  JavaVMInitArgs arguments;
  arguments.version = JNI_VERSION_1_2;
  arguments.nOptions = count;
  arguments.options = options.get();
  arguments.ignoreUnrecognized = JNI_FALSE;
  return context.createJavaVm(&context.javaVm, reinterpret_cast<void**>(&context.jniEnv),
                              &arguments);
}

}  // namespace

bool startVm(LaunchContext& context) {
  if (createVm(context) != JNI_OK) {
    reportFormattedError(context.ownerWindow, messages::kJniExceptionFormat,
                         messages::kCreateJavaVmFailed);
    return false;
  }
  return true;
}
