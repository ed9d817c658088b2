#include "check/checks/vm_library_check.h"

#include <string.h>
#include <windows.h>

#include <vector>

#include "base/ascii.h"
#include "base/win32_handles.h"
#include "check/formats/file_io.h"
#include "check/formats/pe_image.h"
#include "common/runtime_layout.h"

namespace {

const char kCreateExport[] = "JNI_CreateJavaVM";
const char kDefaultArgsExport[] = "JNI_GetDefaultJavaVMInitArgs";
const char kKnownDllsKey[] = "System\\CurrentControlSet\\Control\\Session Manager\\KnownDLLs";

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
  HKEY opened = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKnownDllsKey, 0, KEY_READ, &opened) != ERROR_SUCCESS)
    return names;
  RegistryKey key(opened);
  for (DWORD index = 0;; ++index) {
    char name[256];
    BYTE data[512];
    DWORD nameLength = sizeof(name);
    DWORD dataLength = sizeof(data) - 1;
    DWORD type = 0;
    if (RegEnumValueA(key.get(), index, name, &nameLength, nullptr, &type, data, &dataLength) !=
        ERROR_SUCCESS)
      break;
    if (type == REG_SZ) {
      data[dataLength] = 0;
      names.push_back(lowerAscii(std::string(reinterpret_cast<const char*>(data))));
    }
  }
  return names;
}

// The folder that holds the system DLLs of a library of that machine, seen
// from this process; "" when this system has none (a 64-bit library on a
// 32-bit Windows).
std::string systemFolderFor(uint16_t machine) {
  char buffer[MAX_PATH];
  bool library64 = machine != kMachineI386;
  bool tool64 = sizeof(void*) == 8;
  if (library64 == tool64) {
    UINT length = GetSystemDirectoryA(buffer, MAX_PATH);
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

bool hasExport(const PeImage& image, const char* name) {
  for (const std::string& exported : image.exports) {
    if (exported == name)
      return true;
  }
  return false;
}

}  // namespace

VmLoadPrediction checkVmLibrary(const std::string& vmLibrary, uint16_t launcherMachine,
                                VmLibraryReport* report, Findings* findings) {
  VmLoadPrediction prediction;
  if (isFolder(vmLibrary)) {
    report->machine = "none: a folder";
    prediction.loadError = ERROR_ACCESS_DENIED;
    return prediction;
  }
  Bytes bytes;
  PeImage image;
  std::string error;
  if (!readWholeFile(vmLibrary, &bytes) || !readPeImage(bytes, &image, &error)) {
    report->machine = "none: " + (error.empty() ? std::string("cannot be read") : error);
    prediction.loadError = ERROR_BAD_EXE_FORMAT;
    return prediction;
  }
  report->readable = true;
  report->machine = machineName(image.machine);
  report->imageMachine = image.machine;
  report->imports = image.imports;
  const bool create = hasExport(image, kCreateExport);
  const bool defaultArgs = hasExport(image, kDefaultArgsExport);
  report->hasCreateExport = create;
  report->hasDefaultArgsExport = defaultArgs;
  if (image.machine != launcherMachine) {
    findings->problem(FindingKind::kBitness, vmLibrary + " is built for " + report->machine +
                                                 ", the launcher for " +
                                                 machineName(launcherMachine));
    prediction.loadError = ERROR_BAD_EXE_FORMAT;
    return prediction;
  }

  report->systemFolder = systemFolderFor(image.machine);
  // The launcher limits the search to System32 and adds the runtime's bin
  // folder to it before it loads the library by its full path.
  std::vector<std::string> folders = {vmLibraryBinFolder(vmLibrary.c_str()).c_str(),
                                      report->systemFolder};
  std::vector<std::string> known = knownDlls();
  bool dependencyMissing = false;
  for (const std::string& import : image.imports) {
    std::string name = lowerAscii(import);
    if (startsWith(name, "api-ms-win-") || startsWith(name, "ext-ms-"))
      continue;
    bool found = false;
    for (const std::string& knownName : known)
      found = found || knownName == name;
    for (const std::string& folder : folders)
      found = found || (!folder.empty() && isFile(folder + import));
    if (!found) {
      dependencyMissing = true;
      report->missingDependencies.push_back(import);
      findings->problem(FindingKind::kDependency,
                        vmLibrary + " imports " + import + ", which the loader will not find");
    }
  }
  if (dependencyMissing) {
    prediction.loadError = ERROR_MOD_NOT_FOUND;
    return prediction;
  }
  if (!create) {
    findings->problem(FindingKind::kExport, vmLibrary + " does not export " + kCreateExport);
    prediction.createMissing = true;
  }
  if (!defaultArgs) {
    findings->problem(FindingKind::kExport,
                      vmLibrary + " does not export " + kDefaultArgsExport);
    prediction.defaultArgsMissing = true;
  }
  return prediction;
}
