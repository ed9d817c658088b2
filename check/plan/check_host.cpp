#include "check/plan/check_host.h"

#include "check/checks/class_path.h"
#include "check/formats/file_io.h"
#include "check/checks/planted_dll_check.h"
#include "check/checks/vm_library_check.h"
#include "common/runtime_layout.h"
#include "common/environment_variable.h"
#include "common/module_path.h"
#include "common/pe_header.h"
#include "runtime/registry_key.h"
#include "splash/splash_image.h"
#include "vm/vm_library.h"

bool CheckHost::readArguments(StringList* arguments) {
  for (const std::string& argument : arguments_) {
    if (!arguments->append(argument.c_str(), static_cast<int>(argument.size())))
      return false;
  }
  return true;
}

// As the launcher's own module path would be, failure included.
LaunchFailure CheckHost::readModulePath(AnsiString* path) {
  return ansiModulePathOf(launcher_.path.c_str(), static_cast<int>(launcher_.path.size()), path);
}

// The launch would run in this process's environment: the check's own.
bool CheckHost::readEnvironmentVariable(const char* name, AnsiString* value, bool* set) {
  return ::readEnvironmentVariable(name, value, set);
}

REGSAM CheckHost::registryView() {
  // x64 and ARM64 launchers read the 64-bit view.
  bool launcher64 = launcher_.machine != kMachineI386;
  if (launcher64 == (sizeof(void*) == 8))
    return kOwnRegistryView;
  return launcher64 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
}

SplashScreenWindow* CheckHost::showSplash(const char* bitmapPath, bool shadow, HWND* window) {
  *window = nullptr;
  SplashReport& s = *splash_;
  s.file = bitmapPath;
  s.shadow = shadow;
  SplashImage image;
  bool loads = loadSplashImage(bitmapPath, &image);
  s.fullPath = image.fullPath.empty() ? fullPathOf(bitmapPath) : image.fullPath.c_str();
  if (isRelativePath(bitmapPath))
    findings_->note(FindingKind::kRelativePath, "splash screen " + std::string(bitmapPath) +
                                                    " is taken from the current folder: " +
                                                    s.fullPath + launcherFolderHint(bitmapPath));
  if (!loads) {
    findings_->problem(FindingKind::kSplash,
                       s.fullPath + " does not load as a bitmap: no splash is shown");
    return nullptr;
  }
  s.loads = true;
  s.width = image.width;
  s.height = image.height;
  // Windows shows a launcher that declares no awareness at 96 DPI, and
  // stretches what it shows; an aware one sees what this tool sees.
  s.dpi = launcher_.dpi.effective == DpiMode::kUnaware ? kBaseDpi : currentDpi(nullptr);
  fitSplashImage(bitmapPath, s.dpi, &image);
  s.shownFile = image.fullPath.c_str();
  s.doubleSize = image.doubleSize;
  s.shownWidth = image.shownWidth;
  s.shownHeight = image.shownHeight;
  return nullptr;
}

LaunchFailure CheckHost::loadVmLibrary(const char* path, CreateJavaVmFunction*,
                                       GetDefaultJavaVmInitArgsFunction*) {
  VmLoadPrediction load = checkVmLibrary(path, launcher_.machine, vm_, findings_);
  checkDllsBesideLauncher(launcher_.folder, vmLibraryBinFolder(path).c_str(), findings_);
  if (load.loadError)
    return vmLibraryNotLoaded(path, load.loadError);
  if (load.createMissing)
    return createJavaVmNotExported(ERROR_PROC_NOT_FOUND);
  if (load.defaultArgsMissing)
    return defaultInitArgsNotExported(ERROR_PROC_NOT_FOUND);
  return LaunchFailure::success();
}
