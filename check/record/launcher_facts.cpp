#include "check/record/launcher_facts.h"

#include <windows.h>

#include "check/formats/file_io.h"
#include "check/formats/pe_image.h"
#include "common/download_page.h"
#include "common/module_path.h"

namespace {

std::string text(const AnsiString& s) {
  return std::string(s.c_str(), static_cast<size_t>(s.length()));
}

std::wstring longFullPathOf(const std::string& ansiPath) {
  int length = MultiByteToWideChar(CP_ACP, 0, ansiPath.c_str(), -1, nullptr, 0);
  std::wstring given(static_cast<size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansiPath.c_str(), -1, &given[0], length);
  wchar_t full[MAX_PATH * 4];
  DWORD fullLength = GetFullPathNameW(given.c_str(), MAX_PATH * 4, full, nullptr);
  if (fullLength == 0 || fullLength >= MAX_PATH * 4)
    return given.c_str();
  wchar_t longPath[MAX_PATH * 4];
  DWORD longLength = GetLongPathNameW(full, longPath, MAX_PATH * 4);
  if (longLength == 0 || longLength >= MAX_PATH * 4)
    return full;
  return longPath;
}

}  // namespace

bool readLauncherFacts(const std::string& launcher, LauncherFacts* facts, std::string* usageError) {
  // The path as the launcher's module path would be: full and long, as a
  // double-click gives it, in its wide form.
  facts->path = longFullPathOf(launcher);
  std::string shown = fullPathOf(launcher);
  DWORD attributes = GetFileAttributesW(facts->path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    *usageError = "no such file: " + shown;
    return false;
  }
  Bytes bytes;
  PeImage image;
  std::string peError;
  if (!readWholeFile(facts->path, &bytes, 1ull << 31) || !readPeImage(bytes, &image, &peError)) {
    *usageError = shown + " is not a PE image (" +
                  (peError.empty() ? std::string("cannot be read") : peError) + ")";
    return false;
  }
  if (image.machine != kMachineI386 && image.machine != kMachineAmd64 &&
      image.machine != kMachineArm64) {
    *usageError = shown + " is a PE image for the machine " + machineName(image.machine) +
                  ", not i386, AMD64 or ARM64";
    return false;
  }
  facts->machine = image.machine;
  facts->kind = image.subsystem == kSubsystemWindowsConsole ? LauncherKind::kConsole
                                                             : LauncherKind::kGui;
  facts->signedImage = image.signedImage;
  facts->hasManifest = !image.manifest.empty();
  facts->dpi = dpiAwarenessOfManifest(image.manifest);
  // The exe's download page resource ends the not-found message; without
  // one that a build writes, the launcher names the default page.
  const std::string& page = image.downloadPage;
  if (isDownloadPage(reinterpret_cast<const unsigned char*>(page.data()), page.size()))
    facts->downloadPage = page;
  facts->brand = readLauncherBrand(image.versionInfo, image.iconGroup, image.manifest);

  AnsiString modulePath;
  bool known = !ansiModulePathOf(facts->path.c_str(), static_cast<int>(facts->path.size()),
                                 &modulePath)
                    .failed();
  facts->modulePath = known ? text(modulePath) : shown;
  AnsiString folder;
  launcherFolderOfModule(facts->modulePath.c_str(), &folder);
  facts->folder = text(folder);
  return true;
}
