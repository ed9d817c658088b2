// The least a host must do to start a VM: load the library and call
// JNI_CreateJavaVM with the given options. The start-up benchmark compares
// the launcher against it.
//   reference_loader.exe JVM_DLL OPTION...
// Built with PELLWORTH_PLATFORM_START_UP (startup_floor.exe, with the
// launcher's manifest), it first starts the Windows facilities as the
// launcher must: COM apartment-threaded and the common controls, version 6.
#include <windows.h>

#ifdef PELLWORTH_PLATFORM_START_UP
#include <commctrl.h>
#include <objbase.h>
#endif

#include <jni.h>

typedef jint(JNICALL* CreateJavaVm)(JavaVM**, void**, void*);

int main(int argc, char** argv) {
  if (argc < 2)
    return 2;
#ifdef PELLWORTH_PLATFORM_START_UP
  SetThreadLocale(GetSystemDefaultLCID());
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
    return 5;
  DefWindowProcA(nullptr, 0, 0, 0);
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES | ICC_COOL_CLASSES};
  InitCommonControlsEx(&controls);
#endif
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
