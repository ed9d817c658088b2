#include "check/checks/planted_dll_check.h"

#include <windows.h>

#include "base/win32_handles.h"
#include "check/formats/file_io.h"

namespace {

std::string systemFolder() {
  char buffer[MAX_PATH];
  UINT length = GetSystemDirectoryA(buffer, MAX_PATH);
  return length && length < MAX_PATH ? std::string(buffer, length) + "\\" : std::string();
}

}  // namespace

void checkDllsBesideLauncher(const std::string& launcherFolder, const std::string& binFolder,
                             Findings* findings) {
  WIN32_FIND_DATAA entry;
  ScopedFindHandle find(FindFirstFileA((launcherFolder + "*.dll").c_str(), &entry));
  if (!find.valid())
    return;
  const std::string system = systemFolder();
  do {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      continue;
    const std::string name = entry.cFileName;
    const std::string path = launcherFolder + name;
    std::string shadowed;
    if (!binFolder.empty() && isFile(binFolder + name))
      shadowed = binFolder + name;
    else if (!system.empty() && isFile(system + name))
      shadowed = system + name;
    if (!shadowed.empty())
      findings->problem(FindingKind::kPlantedDll,
                        path + " has the name of " + shadowed +
                            ": the launcher never loads it, but it shadows that DLL for any "
                            "program that searches its exe's folder; remove it");
    else
      findings->note(FindingKind::kDllBesideLauncher,
                     path + " lies in the launcher's folder, from which the launcher takes no "
                            "DLL by name: a native library of the application loads by its "
                            "full path (System.load, or a -Djava.library.path folder of its "
                            "own), a DLL that it needs belongs in the runtime's bin folder");
  } while (FindNextFileA(find.get(), &entry));
}
