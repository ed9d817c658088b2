#ifndef PELLWORTH_CHECK_JAR_MANIFEST_CHECK_H_
#define PELLWORTH_CHECK_JAR_MANIFEST_CHECK_H_

#include <string>
#include <vector>

#include "check/report/check_report.h"
#include "check/report/findings.h"
#include "check/formats/jar_manifest.h"
#include "check/record/plan_record.h"
#include "check/formats/zip_directory.h"

// The jar's manifest, found as the JDK finds it (its name in any letter
// case); false when it has none or it cannot be read.
bool manifestOfJar(const ZipDirectory& zip, JarManifest* manifest);

// The jar that a -jar among the VM parameters names, as java -jar would
// take it.
struct JarOption {
  bool given = false;
  std::string written;   // as the settings file writes it, its %NAME% tokens kept
  std::string path;      // as the VM gets it, in full
  bool manifestRead = false;
  std::string mainClass;  // its Main-Class, "" for none
  JarManifest manifest;
};

// The -jar of the VM parameters, its jar read ("" written when none).
JarOption jarOptionOf(const PlanRecord& plan);

// The Class Path setting that takes the jar: as written when that is a full
// path or begins with a %NAME%, else following the launcher's folder.
std::string classPathSettingOf(const JarOption& jar);

// What java -jar takes from the manifest of the jar it runs, and a launch
// through the class path does not: the manifest of the -jar jar and of the
// jar that holds the main class, each a note of what to add to the VM
// parameters (`vmOptions`, as the VM gets them) where it is not there yet;
// and the jars of their Class-Path that are missing.
void checkJarManifests(const JarOption& jar, const MainClassReport& main,
                       const std::vector<std::string>& vmOptions, Findings* findings);

#endif  // PELLWORTH_CHECK_JAR_MANIFEST_CHECK_H_
