/* A jvm.dll with both invocation exports, built for the other bitness than
   the launcher under test: what a user gets by copying a 64-bit runtime
   beside the 32-bit launcher, or a 32-bit one beside the 64-bit launcher. */
#include <windows.h>

__declspec(dllexport) int __stdcall JNI_CreateJavaVM(void** vm, void** env, void* arguments) {
  (void)vm;
  (void)env;
  (void)arguments;
  return -1;
}

__declspec(dllexport) int __stdcall JNI_GetDefaultJavaVMInitArgs(void* arguments) {
  (void)arguments;
  return -1;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  (void)reason;
  (void)reserved;
  return TRUE;
}
