#include "tests/support/fake_host.h"

#include "common/module_path.h"
#include "common/pe_header.h"
#include "runtime/registry_key.h"
#include "vm/vm_library.h"

bool FakeHost::readArguments(StringList* list) {
  if (argumentsRunShort)
    return false;
  for (const std::string& argument : arguments) {
    if (!list->append(argument.c_str(), static_cast<int>(argument.size())))
      return false;
  }
  return true;
}

LaunchFailure FakeHost::readModulePath(AnsiString* path) {
  if (modulePathError)
    return LaunchFailure::message(Message::kModulePath, static_cast<int>(modulePathError));
  if (modulePath.empty())
    return getModulePath(path);
  return path->assign(modulePath.c_str()) ? LaunchFailure::success() : LaunchFailure::noMemory();
}

bool FakeHost::readEnvironmentVariable(const char* name, AnsiString* value, bool* set) {
  auto found = environment.find(name);
  *set = found != environment.end();
  // An unset variable is a success with `*set` false and `value` untouched; false means only that
  // the copy failed.
  return !*set || value->assign(found->second.c_str());
}

REGSAM FakeHost::registryView() {
  return kOwnRegistryView;
}

unsigned short FakeHost::launcherMachine() {
  return kOwnMachine;
}

SplashScreenWindow* FakeHost::showSplash(const char* bitmapPath, bool shadow, HWND* window) {
  splashShown = bitmapPath;
  splashShadow = shadow;
  *window = nullptr;
  return nullptr;
}

LaunchFailure FakeHost::loadVmLibrary(const char* path, CreateJavaVmFunction*,
                                      GetDefaultJavaVmInitArgsFunction*) {
  libraryLoaded = path;
  if (loadError)
    return vmLibraryNotLoaded(path, loadError);
  return LaunchFailure::success();
}
