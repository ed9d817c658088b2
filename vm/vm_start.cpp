#include "vm/vm_start.h"

#include "launcher/error_report.h"
#include "launcher/messages.h"
#include "launcher/platform.h"

namespace {

// The option array handed to JNI_CreateJavaVM, which copies what it keeps:
// the array can go as soon as the call returns.
class OptionArray {
 public:
  explicit OptionArray(const StringList& strings)
      : options_(static_cast<JavaVMOption*>(
            allocateMemory(sizeof(JavaVMOption) * static_cast<size_t>(strings.count())))) {
    if (!options_)
      return;
    for (int i = 0; i < strings.count(); ++i) {
      // The VM only reads the text; it stays in vmOptions until after the VM
      // is destroyed.
      options_[i].optionString = const_cast<char*>(strings.at(i).c_str());
      options_[i].extraInfo = nullptr;
    }
  }
  ~OptionArray() { freeMemory(options_); }
  OptionArray(const OptionArray&) = delete;
  OptionArray& operator=(const OptionArray&) = delete;

  JavaVMOption* get() const { return options_; }

 private:
  JavaVMOption* options_;
};

jint createVm(LaunchContext& context) {
  OptionArray options(context.vmOptions);
  if (!options.get())
    return JNI_ENOMEM;
  JavaVMInitArgs arguments;
  arguments.version = JNI_VERSION_1_2;
  arguments.nOptions = context.vmOptions.count();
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
