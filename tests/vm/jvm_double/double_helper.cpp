// A DLL that the with_helper variant of the jvm.dll double imports, as a
// modern runtime's jvm.dll imports DLLs of its bin folder.
extern "C" __declspec(dllexport) const char* pellworthDoubleHelper() {
  return "ready";
}
