#ifndef PELLWORTH_CHECK_MODULE_NAMES_H_
#define PELLWORTH_CHECK_MODULE_NAMES_H_

#include <string>
#include <vector>

// The name that the module system gives a jar without module-info.class nor
// Automatic-Module-Name: its file name without ".jar" and without its
// version (from the first "-" that digits and then "." or the end follow),
// each run of characters other than letters and digits one
// ".", none at either end ("" when nothing is left).
std::string automaticModuleName(const std::string& jarFileName);

// The modules of a runtime's release file (`content`), its MODULES="..."
// line split at its spaces. False when it has no such line.
bool releaseModules(const std::string& content, std::vector<std::string>* modules);

// The modules that VM options (as the VM gets them) name to be found:
// --add-modules= and --limit-modules= (comma-separated), -Djdk.module.main=;
// the names of the module system's own (ALL-SYSTEM, ALL-MODULE-PATH,
// ALL-DEFAULT) left out. Each with the option that named it.
struct NamedModule {
  std::string name;
  std::string option;
};
std::vector<NamedModule> modulesNamedBy(const std::vector<std::string>& vmOptions);

#endif  // PELLWORTH_CHECK_MODULE_NAMES_H_
