#include "runtime/private_runtime.h"

#include <windows.h>

#include "config/settings_file.h"
#include "runtime/path_exists.h"
#include "runtime/runtime_layout.h"

bool hasJavaLibrary(const char* folder, bool* present) {
  AnsiString mark;
  if (!mark.assign(folder) || !mark.append(kRuntimeMark))
    return false;
  *present = pathExists(mark.c_str());
  return true;
}

bool launcherFolderOfModule(const char* modulePath, AnsiString* folder) {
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
  return launcherFolderOfModule(modulePath.c_str(), folder);
}

bool findPrivateRuntimeIn(const char* launcherFolder, AnsiString* runtimeHome) {
  AnsiString home;
  bool present = false;
  if (!home.assign(launcherFolder) || !hasJavaLibrary(home.c_str(), &present))
    return false;
  if (present) {
    *runtimeHome = static_cast<AnsiString&&>(home);
    return true;
  }
  if (!home.append(kPrivateRuntimeFolder) || !hasJavaLibrary(home.c_str(), &present))
    return false;
  if (present)
    *runtimeHome = static_cast<AnsiString&&>(home);
  return true;
}

bool findPrivateRuntime(const LaunchContext& context, AnsiString* runtimeHome) {
  AnsiString folder;
  if (!getLauncherFolder(context, &folder))
    return false;
  if (folder.empty())
    return true;
  return findPrivateRuntimeIn(folder.c_str(), runtimeHome);
}
