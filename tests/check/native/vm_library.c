/* Small VM libraries that pellworth-check reads as data (it never loads
   them): both invocation exports unless NO_CREATE or NO_DEFAULT_ARGS, and an
   import of pellworth_check_helper.dll with WITH_HELPER. Built with
   -nostdlib, so that they import nothing else. */
#ifdef WITH_HELPER
__declspec(dllimport) int pellworthCheckHelper(void);
#endif

#ifndef NO_CREATE
__declspec(dllexport) int __stdcall JNI_CreateJavaVM(void** vm, void** env, void* arguments) {
  (void)vm;
  (void)env;
  (void)arguments;
#ifdef WITH_HELPER
  return pellworthCheckHelper();
#else
  return -1;
#endif
}
#endif

#ifndef NO_DEFAULT_ARGS
__declspec(dllexport) int __stdcall JNI_GetDefaultJavaVMInitArgs(void* arguments) {
  (void)arguments;
  return -1;
}
#endif

int __stdcall DllMain(void* instance, unsigned long reason, void* reserved) {
  (void)instance;
  (void)reason;
  (void)reserved;
  return 1;
}
