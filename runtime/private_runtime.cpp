#include "runtime/private_runtime.h"

#include <windows.h>

#include "config/settings_file.h"

namespace {

const char kRuntimeMark[] = "bin\\java.dll";
const char kPrivateRuntimeFolder[] = "jre\\";

// Owns a directory search handle and ends the search with FindClose.
class ScopedFindHandle {
 public:
  explicit ScopedFindHandle(HANDLE handle) : handle_(handle) {}
  ~ScopedFindHandle() {
    if (isValid())
      FindClose(handle_);
  }
  ScopedFindHandle(const ScopedFindHandle&) = delete;
  ScopedFindHandle& operator=(const ScopedFindHandle&) = delete;

  bool isValid() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

}  // namespace

bool pathExists(const char* path) {
  WIN32_FIND_DATAA data;
  ScopedFindHandle search(FindFirstFileA(path, &data));
  return search.isValid();
}

bool hasJavaLibrary(const char* folder) {
  AnsiString mark;
  if (!mark.assign(folder) || !mark.append(kRuntimeMark))
    return false;
  return pathExists(mark.c_str());
}

bool launcherFolderOf(const char* modulePath, AnsiString* folder) {
  const char* lastBackslash = nullptr;
  for (const char* p = modulePath; *p; p = CharNextA(p)) {
    if (*p == '\\')
      lastBackslash = p;
  }
  if (!lastBackslash)
    return true;
  return folder->assign(modulePath, static_cast<int>(lastBackslash - modulePath) + 1);
}

bool getLauncherFolder(const LaunchContext& context, AnsiString* folder) {
  AnsiString modulePath;
  if (!getModulePath(context, &modulePath))
    return false;
  return launcherFolderOf(modulePath.c_str(), folder);
}

bool findRuntimeUnder(const char* launcherFolder, AnsiString* runtimeHome) {
  AnsiString home;
  if (!home.assign(launcherFolder))
    return false;
  if (hasJavaLibrary(home.c_str())) {
    *runtimeHome = static_cast<AnsiString&&>(home);
    return true;
  }
  if (!home.append(kPrivateRuntimeFolder))
    return false;
  if (hasJavaLibrary(home.c_str()))
    *runtimeHome = static_cast<AnsiString&&>(home);
  return true;
}

bool findPrivateRuntime(const LaunchContext& context, AnsiString* runtimeHome) {
  AnsiString folder;
  if (!getLauncherFolder(context, &folder))
    return false;
  if (folder.empty())
    return true;
  return findRuntimeUnder(folder.c_str(), runtimeHome);
}
