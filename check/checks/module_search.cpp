#include "check/checks/module_search.h"

#include "check/checks/class_path.h"
#include "check/formats/file_io.h"

namespace {

bool startsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

void addEntry(std::string* entries, const std::string& entry) {
  *entries += (entries->empty() ? "" : ";") + entry;
}

}  // namespace

ModuleSearch moduleSearchOf(const std::vector<std::string>& vmOptions,
                            const std::string& runtimeHome) {
  const char kModulePath[] = "--module-path=";
  ModuleSearch search;
  std::string modulePath;
  for (const std::string& option : vmOptions) {
    if (startsWith(option, kModulePath))
      modulePath = option.substr(sizeof(kModulePath) - 1);
    else if (startsWith(option, "--add-modules=") || startsWith(option, "-Djdk.module.main="))
      search.rooted = true;
  }
  if (!search.rooted)
    return search;
  search.runtimeImage = !runtimeHome.empty() && isFile(runtimeHome + "lib\\modules");
  for (std::string entry : classPathEntries(modulePath)) {
    if (!isFolder(entry)) {
      addEntry(&search.modules, entry);
      continue;
    }
    if (entry.back() != '\\' && entry.back() != '/')
      entry += '\\';
    for (const std::string& name : namesInFolder(entry))
      addEntry(&search.modules, entry + name);
  }
  return search;
}
