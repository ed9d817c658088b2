// The least a host must do to start a VM: load the library and call
// JNI_CreateJavaVM with the given options. The start-up benchmark compares
// the launcher against it.
//   reference_loader.exe JVM_DLL OPTION...
#include <windows.h>

#include <jni.h>

typedef jint(JNICALL* CreateJavaVm)(JavaVM**, void**, void*);

int main(int argc, char** argv) {
  if (argc < 2)
    return 2;
  HMODULE library = LoadLibraryA(argv[1]);
  if (!library)
    return 3;
  CreateJavaVm create = reinterpret_cast<CreateJavaVm>(
      reinterpret_cast<void*>(GetProcAddress(library, "JNI_CreateJavaVM")));
  if (!create)
    return 4;
  JavaVMOption options[64];
  int count = 0;
  for (int i = 2; i < argc && count < 64; ++i, ++count) {
    options[count].optionString = argv[i];
    options[count].extraInfo = nullptr;
  }
  JavaVMInitArgs arguments;
  arguments.version = JNI_VERSION_1_2;
  arguments.nOptions = count;
  arguments.options = options;
  arguments.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  void* env = nullptr;
  return create(&vm, &env, &arguments) == JNI_OK ? 0 : 1;
}
