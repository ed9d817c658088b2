#include "check/module_search.h"

#include <windows.h>

#include "base/win32_handles.h"
#include "check/class_path.h"
#include "check/file_io.h"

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
    WIN32_FIND_DATAA data;
    ScopedFindHandle listing(FindFirstFileA((entry + "*").c_str(), &data));
    if (!listing.valid())
      continue;
    do {
      std::string name = data.cFileName;
      if (name != "." && name != "..")
        addEntry(&search.modules, entry + name);
    } while (FindNextFileA(listing.get(), &data));
  }
  return search;
}
