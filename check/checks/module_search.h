#ifndef PELLWORTH_CHECK_MODULE_SEARCH_H_
#define PELLWORTH_CHECK_MODULE_SEARCH_H_

#include <string>
#include <vector>

// Where the VM looks for the main class beyond the class path, from the
// options it gets: when they root a module (--add-modules=, -m as
// -Djdk.module.main=), the modules of the last --module-path=.
struct ModuleSearch {
  bool rooted = false;
  // The module path's modules as ';'-separated class path entries: a jar is
  // one, a folder holds them as jars and exploded module folders.
  std::string modules;
  // Rooted, and the runtime is an image (lib\modules) whose own modules,
  // a jlink image's application among them, the check does not read.
  bool runtimeImage = false;
};

ModuleSearch moduleSearchOf(const std::vector<std::string>& vmOptions,
                            const std::string& runtimeHome);

#endif  // PELLWORTH_CHECK_MODULE_SEARCH_H_
