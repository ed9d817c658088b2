// Runs a Java main class on the real JVM through the launcher's own JNI
// hosting code (startVm, invokeMainClass, destroyVm), built natively: the
// host side of the native benchmark.
//   native_host LIBJVM CLASS_FOLDER MAIN_CLASS [ARGUMENT...]
#include <dlfcn.h>
#include <stdio.h>

#include "common/error_report.h"
#include "common/launch_context.h"
#include "common/main_form.h"
#include "vm/java_main.h"
#include "vm/vm_start.h"

namespace {

// What the launcher would show in its box.
void printFailure(const LaunchFailure& failure) {
  if (failure.isMessage())
    fprintf(stderr, "native_host: %s\n", formatFailure(failure).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: native_host LIBJVM CLASS_FOLDER MAIN_CLASS [ARGUMENT...]\n");
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW);
  void* create = library ? dlsym(library, "JNI_CreateJavaVM") : nullptr;
  if (!create) {
    fprintf(stderr, "native_host: %s\n", dlerror());
    return 3;
  }
  bool invoked = false;
  {
    LaunchContext context;
    context.createJavaVm = reinterpret_cast<CreateJavaVmFunction>(create);
    AnsiString classPath;
    if (!classPath.assign("-Djava.class.path=") || !classPath.append(argv[2]) ||
        !context.vmOptions.append(static_cast<AnsiString&&>(classPath)) ||
        !context.mainClass.assign(argv[3]))
      return 4;
    for (int i = 4; i < argc; ++i) {
      if (!context.arguments.append(argv[i]))
        return 4;
    }
    {
      LaunchFailure failure =
          startVm(context.createJavaVm, context.vmOptions, &context.javaVm, &context.jniEnv);
      if (!failure.failed())
        failure = invokeMainClass(context.javaVm, context.jniEnv, context.mainClass,
                                  context.arguments, previewEnabled(context.vmOptions));
      printFailure(failure);
      invoked = !failure.failed();
      // The failure goes first: its text may be the VM's.
    }
    // As the launcher's clean-up does.
    destroyVm(context.javaVm);
  }
  return invoked ? 0 : 1;
}
