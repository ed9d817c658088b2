#include "check/check_host.h"

#include "base/environment.h"
#include "base/win32_handles.h"
#include "check/class_path.h"
#include "check/pe_image.h"
#include "check/vm_library_check.h"
#include "common/module_path.h"
#include "runtime/registry_key.h"
#include "splash/bitmap_file.h"
#include "vm/vm_library.h"

bool CheckHost::readArguments(StringList* arguments) {
  for (const std::string& argument : arguments_) {
    if (!arguments->append(argument.c_str(), static_cast<int>(argument.size())))
      return false;
  }
  return true;
}

LaunchFailure CheckHost::readModulePath(AnsiString* path) {
  LaunchFailure failure =
      ansiModulePathOf(launcher_.c_str(), static_cast<int>(launcher_.size()), path);
  if (!failure.failed()) {
    AnsiString folder;
    launcherFolderOfModule(path->c_str(), &folder);
    launcherFolder_ = folder.c_str();
  }
  return failure;
}

REGSAM CheckHost::registryView() {
  bool launcher64 = machine_ == kMachineAmd64;
  report_->registryView = launcher64 ? "64-bit" : "32-bit";
  if (launcher64 == (sizeof(void*) == 8))
    return kOwnRegistryView;
  return launcher64 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
}

bool CheckHost::readEnvironmentVariable(const char* name, AnsiString* value) {
  return ::readEnvironmentVariable(name, value);
}

SplashScreenWindow* CheckHost::showSplash(const char* bitmapPath, bool shadow, HWND* window) {
  *window = nullptr;
  report_->splashFile = bitmapPath;
  report_->splashShadow = shadow;
  AnsiString fullPath;
  ScopedBitmap bitmap(loadBitmapFile(bitmapPath, &fullPath));
  report_->splashFullPath = fullPath.empty() ? fullPathOf(bitmapPath) : fullPath.c_str();
  if (isRelativePath(report_->splashFile))
    report_->notes.push_back({"relativePath", "splash screen " + report_->splashFile +
                                                  " is taken from the current folder: " +
                                                  report_->splashFullPath});
  BITMAP info;
  if (bitmap.valid() && GetObjectA(bitmap.get(), sizeof(info), &info) == sizeof(info)) {
    report_->splashLoads = true;
    report_->splashWidth = info.bmWidth;
    report_->splashHeight = info.bmHeight;
  } else {
    report_->problems.push_back({"splash", report_->splashFullPath +
                                               " does not load as a bitmap: no splash is shown"});
  }
  return nullptr;
}

LaunchFailure CheckHost::loadVmLibrary(const char* path, CreateJavaVmFunction*,
                                       GetDefaultJavaVmInitArgsFunction*) {
  VmLoadPrediction load = checkVmLibrary(path, launcherFolder_, machine_, report_);
  if (load.loadError)
    return vmLibraryNotLoaded(path, load.loadError);
  if (load.createMissing)
    return createJavaVmNotExported(ERROR_PROC_NOT_FOUND);
  if (load.defaultArgsMissing)
    return defaultInitArgsNotExported(ERROR_PROC_NOT_FOUND);
  return LaunchFailure();
}
