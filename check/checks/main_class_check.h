#ifndef PELLWORTH_CHECK_MAIN_CLASS_CHECK_H_
#define PELLWORTH_CHECK_MAIN_CLASS_CHECK_H_

#include <string>

#include "check/report/check_report.h"
#include "check/report/findings.h"
#include "check/checks/module_search.h"
#include "check/record/plan_record.h"

// How the VM phase ends for the main class.
enum class MainClassOutcome : unsigned char {
  kMainFound,      // main(String[]) is there to be called
  kClassNotFound,  // the VM does not find or load the class
  kNoMainMethod,   // NoSuchMethodError, a silent end
};

// Walks `classPath` (the VM's, ';'-separated, its wildcards expanded) as the
// VM's system class loader would for `mainClass` (slashed) and its
// superclasses up to the one that declares a static main (or, as the java
// command starts one, javafx/application/Application), reading each class
// file, then `modules`; `runtimeRelease` is the runtime's JAVA_VERSION (""
// when unknown), against which class-file versions are held, and which with
// `preview` (--enable-preview among the VM options) says whether the other
// main methods are launched. `expansions`
// are the class paths whose wildcards the launch expanded (as written, as
// passed). Fills `report` and adds its problems and notes.
MainClassOutcome checkMainClass(const std::string& classPath, const std::string& mainClass,
                                const std::string& runtimeRelease, bool preview,
                                const ModuleSearch& modules,
                                const std::vector<std::pair<std::string, std::string>>& expansions,
                                MainClassReport* report, Findings* findings);

#endif  // PELLWORTH_CHECK_MAIN_CLASS_CHECK_H_
