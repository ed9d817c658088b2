#include "check/checks/module_check.h"

#include <algorithm>

#include "check/formats/class_file.h"
#include "check/checks/class_path.h"
#include "check/formats/file_io.h"
#include "check/checks/jar_manifest_check.h"
#include "check/checks/module_names.h"
#include "check/formats/zip_directory.h"

namespace {

const char kModuleInfo[] = "module-info.class";

std::string moduleOfClassFile(const Bytes& bytes) {
  ClassFile classFile;
  std::string error;
  return readClassFile(bytes, &classFile, &error) ? classFile.moduleName : std::string();
}

// A jar's module: its module-info.class (also a multi-release one's), else
// its Automatic-Module-Name, else the name made of its file name.
std::string moduleOfJar(const std::string& path, const std::string& fileName) {
  ZipDirectory zip;
  std::string error;
  if (!zip.openFile(path, &error))
    return std::string();
  for (const ZipEntry& entry : zip.entries()) {
    const std::string& name = entry.name;
    bool versioned = name.compare(0, 18, "META-INF/versions/") == 0 &&
                     name.size() > sizeof(kModuleInfo) &&
                     name.compare(name.size() - sizeof(kModuleInfo) + 1, std::string::npos,
                                  kModuleInfo) == 0;
    Bytes bytes;
    if ((name == kModuleInfo || versioned) && zip.read(entry, &bytes, &error))
      return moduleOfClassFile(bytes);
  }
  JarManifest manifest;
  if (manifestOfJar(zip, &manifest)) {
    if (const std::string* named = manifest.attribute("Automatic-Module-Name"))
      return *named;
  }
  return automaticModuleName(fileName);
}

bool endsWithJar(const std::string& name) {
  if (name.size() < 4)
    return false;
  std::string end = name.substr(name.size() - 4);
  std::transform(end.begin(), end.end(), end.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  return end == ".jar";
}

// An exploded module: a folder that holds module-info.class.
std::string moduleOfFolder(const std::string& folder) {
  Bytes bytes;
  return readWholeFile(folder + kModuleInfo, &bytes, 1 << 20) ? moduleOfClassFile(bytes)
                                                               : std::string();
}

// The modules of a module path (its last --module-path=).
std::vector<std::string> modulePathModules(const std::vector<std::string>& vmOptions) {
  const std::string kModulePath = "--module-path=";
  std::string modulePath;
  for (const std::string& option : vmOptions) {
    if (option.compare(0, kModulePath.size(), kModulePath) == 0)
      modulePath = option.substr(kModulePath.size());
  }
  std::vector<std::string> modules;
  for (std::string entry : classPathEntries(modulePath)) {
    if (!isFolder(entry)) {
      size_t slash = entry.find_last_of("\\/");
      modules.push_back(moduleOfJar(entry, entry.substr(slash == std::string::npos ? 0 : slash + 1)));
      continue;
    }
    if (entry.back() != '\\' && entry.back() != '/')
      entry += '\\';
    std::string exploded = moduleOfFolder(entry);
    if (!exploded.empty()) {
      modules.push_back(exploded);
      continue;
    }
    for (const std::string& name : namesInFolder(entry)) {
      if (isFolder(entry + name))
        modules.push_back(moduleOfFolder(entry + name + "\\"));
      else if (endsWithJar(name))
        modules.push_back(moduleOfJar(entry + name, name));
    }
  }
  return modules;
}

}  // namespace

bool checkModules(const std::vector<std::string>& vmOptions, const std::string& runtimeHome,
                  Findings* findings) {
  std::vector<NamedModule> named = modulesNamedBy(vmOptions);
  if (named.empty() || runtimeHome.empty())
    return false;
  std::vector<std::string> modules = modulePathModules(vmOptions);
  Bytes release;
  std::vector<std::string> runtimeModules;
  bool runtimeKnown =
      readWholeFile(runtimeHome + "release", &release, 1 << 20) &&
      releaseModules(std::string(release.begin(), release.end()), &runtimeModules);
  if (!runtimeKnown) {
    findings->note(FindingKind::kRuntimeModules,
                   "the runtime's release file (" + runtimeHome +
                       "release) has no MODULES line, so the check cannot tell which modules "
                       "the runtime holds; the modules named by the VM options are looked for "
                       "in the module path only");
    return false;
  }
  bool missing = false;
  for (const NamedModule& module : named) {
    if (std::find(modules.begin(), modules.end(), module.name) != modules.end() ||
        std::find(runtimeModules.begin(), runtimeModules.end(), module.name) !=
            runtimeModules.end())
      continue;
    findings->problem(FindingKind::kModuleMissing,
                      "module " + module.name + ", which " + module.option +
                          " names, is in no module of the module path and not in the runtime: "
                          "the VM ends the process with status 1 as it starts (\"Error occurred "
                          "during initialization of boot layer\", \"java.lang.module."
                          "FindException: Module " + module.name + " not found\"), and the "
                          "launcher shows no message");
    missing = true;
  }
  return missing;
}
