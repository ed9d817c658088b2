#include "check/vm_library_check.h"

#include <string.h>
#include <windows.h>

#include <vector>

#include "check/file_data.h"
#include "check/pe_image.h"
#include "common/runtime_layout.h"

namespace {

const char kCreateExport[] = "JNI_CreateJavaVM";
const char kDefaultArgsExport[] = "JNI_GetDefaultJavaVMInitArgs";
const char kKnownDllsKey[] = "System\\CurrentControlSet\\Control\\Session Manager\\KnownDLLs";

std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool startsWith(const std::string& text, const char* prefix) {
  return text.compare(0, strlen(prefix), prefix) == 0;
}

std::string withBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\')
    folder += '\\';
  return folder;
}

std::vector<std::string> knownDlls() {
  std::vector<std::string> names;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKnownDllsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return names;
  for (DWORD index = 0;; ++index) {
    char name[256];
    BYTE data[512];
    DWORD nameLength = sizeof(name);
    DWORD dataLength = sizeof(data) - 1;
    DWORD type = 0;
    if (RegEnumValueA(key, index, name, &nameLength, nullptr, &type, data, &dataLength) !=
        ERROR_SUCCESS)
      break;
    if (type == REG_SZ) {
      data[dataLength] = 0;
      names.push_back(lower(reinterpret_cast<const char*>(data)));
    }
  }
  RegCloseKey(key);
  return names;
}

// The folder that holds the system DLLs of a library of that machine, seen
// from this process; "" when this system has none (a 64-bit library on a
// 32-bit Windows).
std::string systemFolderFor(uint16_t machine) {
  char buffer[MAX_PATH];
  // Any machine but AMD64 counts as 32-bit here. With equal bitness the process's own system
  // folder is the right one; a 64-bit tool looks for a 32-bit library's DLLs in the WoW64 folder.
  bool library64 = machine == kMachineAmd64;
  bool tool64 = sizeof(void*) == 8;
  if (library64 == tool64) {
    UINT length = GetSystemDirectoryA(buffer, MAX_PATH);
    // When the buffer is too small the function returns the size it needs, so a length of MAX_PATH
    // or more is a failure just as 0 is.
    return length && length < MAX_PATH ? withBackslash(buffer) : std::string();
  }
  if (tool64) {
    UINT length = GetSystemWow64DirectoryA(buffer, MAX_PATH);
    return length && length < MAX_PATH ? withBackslash(buffer) : std::string();
  }
  // A 32-bit process reaches the real 64-bit system folder only through
  // Sysnative, and only under WoW64.
  BOOL wow64 = FALSE;
  if (!IsWow64Process(GetCurrentProcess(), &wow64) || !wow64)
    return std::string();
  UINT length = GetWindowsDirectoryA(buffer, MAX_PATH);
  return length && length < MAX_PATH ? withBackslash(buffer) + "Sysnative\\" : std::string();
}

// Export names are case-sensitive, so they are compared exactly, unlike the DLL names.
bool hasExport(const PeImage& image, const char* name) {
  for (const std::string& exported : image.exports) {
    if (exported == name)
      return true;
  }
  return false;
}

}  // namespace

VmLoadPrediction checkVmLibrary(const std::string& vmLibrary, const std::string& launcherFolder,
                                uint16_t launcherMachine, CheckReport* report) {
  VmLoadPrediction prediction;
  if (isFolder(vmLibrary)) {
    report->vmMachine = "none: a folder";
    prediction.loadError = ERROR_ACCESS_DENIED;
    return prediction;
  }
  Bytes bytes;
  PeImage image;
  std::string error;
  if (!readWholeFile(vmLibrary, &bytes) || !readPeImage(bytes, &image, &error)) {
    report->vmMachine = "none: " + (error.empty() ? std::string("cannot be read") : error);
    prediction.loadError = ERROR_BAD_EXE_FORMAT;
    return prediction;
  }
  report->vmReadable = true;
  report->vmMachine = machineName(image.machine);
  report->vmImports = image.imports;
  report->hasCreateExport = hasExport(image, kCreateExport);
  report->hasDefaultArgsExport = hasExport(image, kDefaultArgsExport);
  if (image.machine != launcherMachine) {
    report->problems.push_back({"bitness", vmLibrary + " is built for " + report->vmMachine +
                                               ", the launcher for " +
                                               machineName(launcherMachine)});
    prediction.loadError = ERROR_BAD_EXE_FORMAT;
    return prediction;
  }

  report->systemFolder = systemFolderFor(image.machine);
  // The launcher loads the library by its full path after SetDllDirectoryA of
  // the runtime's bin folder: the search then takes the exe's folder, that
  // folder, the system folders and the Windows folder, but not the library's
  // own folder.
  std::vector<std::string> folders = {withBackslash(launcherFolder),
                                      vmLibraryBinFolder(vmLibrary.c_str()).c_str(),
                                      report->systemFolder};
  char windows[MAX_PATH];
  UINT length = GetWindowsDirectoryA(windows, MAX_PATH);
  if (length && length < MAX_PATH)
    folders.push_back(withBackslash(windows));
  std::vector<std::string> known = knownDlls();
  for (const std::string& import : image.imports) {
    std::string name = lower(import);
    if (startsWith(name, "api-ms-win-") || startsWith(name, "ext-ms-"))
      continue;
    bool found = false;
    for (const std::string& knownName : known)
      found = found || knownName == name;
    for (const std::string& folder : folders)
      found = found || (!folder.empty() && isFile(folder + import));
    if (!found) {
      report->missingDependencies.push_back(import);
      report->problems.push_back({"dependency", vmLibrary + " imports " + import +
                                                    ", which the loader will not find"});
    }
  }
  if (!report->missingDependencies.empty()) {
    prediction.loadError = ERROR_MOD_NOT_FOUND;
    return prediction;
  }
  if (!report->hasCreateExport) {
    report->problems.push_back({"export", vmLibrary + " does not export " + kCreateExport});
    prediction.createMissing = true;
  }
  if (!report->hasDefaultArgsExport) {
    report->problems.push_back({"export", vmLibrary + " does not export " + kDefaultArgsExport});
    prediction.defaultArgsMissing = true;
  }
  return prediction;
}
