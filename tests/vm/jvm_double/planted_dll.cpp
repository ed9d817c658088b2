// A DLL that someone planted where the launcher must not look (beside the
// exe, in the current folder, on PATH), under the name of a DLL that a
// runtime or Windows has. Built as pellworth_double_helper.dll, whose answer
// tells it from the runtime's own, and as uxtheme.dll. Once loaded, it
// appends its path to the file that PELLWORTH_PLANTED_LOG names.
#include <windows.h>

extern "C" __declspec(dllexport) const char* pellworthDoubleHelper() {
  return "planted";
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH)
    return TRUE;
  char log[MAX_PATH];
  char line[MAX_PATH + 2];
  DWORD logLength = GetEnvironmentVariableA("PELLWORTH_PLANTED_LOG", log, MAX_PATH);
  DWORD length = GetModuleFileNameA(instance, line, MAX_PATH);
  if (!logLength || logLength >= MAX_PATH || !length || length >= MAX_PATH)
    return TRUE;
  line[length++] = '\r';
  line[length++] = '\n';
  HANDLE file = CreateFileA(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written;
    WriteFile(file, line, length, &written, nullptr);
    CloseHandle(file);
  }
  return TRUE;
}
