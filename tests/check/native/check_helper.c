/* The DLL that the WITH_HELPER VM library imports. */
__declspec(dllexport) int pellworthCheckHelper(void) {
  return -1;
}

int __stdcall DllMain(void* instance, unsigned long reason, void* reserved) {
  (void)instance;
  (void)reason;
  (void)reserved;
  return 1;
}
