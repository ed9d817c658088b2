#include "check/checks/jar_manifest_check.h"

#include <algorithm>

#include "base/string_list.h"
#include "check/checks/class_path.h"
#include "check/formats/file_io.h"
#include "check/formats/zip_directory.h"
#include "common/argument_split.h"
#include "config/settings_schema.h"

namespace {

const char kManifestName[] = "META-INF/MANIFEST.MF";

bool isManifestName(const std::string& a, const char* b) {
  std::string lower = a;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return lower == "meta-inf/manifest.mf" && std::string(b) == kManifestName;
}

}  // namespace

bool manifestOfJar(const ZipDirectory& zip, JarManifest* manifest) {
  const ZipEntry* entry = zip.find(kManifestName);
  for (size_t i = 0; !entry && i < zip.entries().size(); ++i) {
    if (isManifestName(zip.entries()[i].name, kManifestName))
      entry = &zip.entries()[i];
  }
  Bytes bytes;
  std::string error;
  return entry && zip.read(*entry, &bytes, &error, 1 << 20) &&
         readJarManifest(bytes, manifest, &error);
}

namespace {

// The manifest of the jar at `path`.
bool readManifestOf(const std::string& path, JarManifest* manifest) {
  ZipDirectory zip;
  std::string error;
  return zip.openFile(path, &error) && manifestOfJar(zip, manifest);
}

bool isFullPath(const std::string& path) {
  return (path.size() >= 2 && path[1] == ':') || path.compare(0, 2, "\\\\") == 0;
}

// The folder of `path`, with its separator.
std::string folderOf(const std::string& path) {
  size_t end = path.find_last_of("\\/");
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

std::string fileNameOf(const std::string& path) {
  return path.substr(folderOf(path).size());
}

bool hasOption(const std::vector<std::string>& vmOptions, const std::string& option) {
  return std::find(vmOptions.begin() + (vmOptions.empty() ? 0 : 1), vmOptions.end(), option) !=
         vmOptions.end();
}

void checkManifest(const std::string& jarPath, const JarManifest& manifest,
                   const std::vector<std::string>& vmOptions, Findings* findings) {
  const std::string jar = fileNameOf(jarPath);
  // Add-Opens and Add-Exports open to the class path's unnamed module.
  std::vector<std::string> missing;
  std::string attributes;
  const struct {
    const char* attribute;
    const char* option;
  } kModuleAttributes[] = {{"Add-Opens", "--add-opens="}, {"Add-Exports", "--add-exports="}};
  for (const auto& kind : kModuleAttributes) {
    const std::string* value = manifest.attribute(kind.attribute);
    if (!value)
      continue;
    attributes += std::string(attributes.empty() ? "" : ", ") + kind.attribute;
    for (const std::string& package : manifestWords(*value)) {
      std::string option = kind.option + package + "=ALL-UNNAMED";
      if (!hasOption(vmOptions, option))
        missing.push_back(option);
    }
  }
  if (const std::string* value = manifest.attribute("Enable-Native-Access")) {
    attributes += std::string(attributes.empty() ? "" : ", ") + "Enable-Native-Access";
    std::string option = "--enable-native-access=" + *value;
    if (!hasOption(vmOptions, option))
      missing.push_back(option);
  }
  if (!missing.empty()) {
    std::string options;
    for (const std::string& option : missing)
      options += (options.empty() ? "" : " ") + option;
    findings->note(FindingKind::kManifestOptions,
                   "the manifest of " + jar + " has " + attributes +
                       ", which java -jar takes and a launch through the class path does not: "
                       "add " + options + " to Virtual Machine Parameters");
  }
  if (const std::string* agent = manifest.attribute("Launcher-Agent-Class")) {
    std::string option = "-javaagent:" + jarPath;
    if (!hasOption(vmOptions, option))
      findings->note(FindingKind::kLauncherAgent,
                     "the manifest of " + jar + " names the Launcher-Agent-Class " + *agent +
                         ", which java -jar starts before main and the launcher does not: add " +
                         option + " to Virtual Machine Parameters (the jar then needs a "
                         "Premain-Class)");
  }
  if (const std::string* image = manifest.attribute("SplashScreen-Image"))
    findings->note(FindingKind::kManifestSplash,
                   "the manifest of " + jar + " names the splash " + *image +
                       ", which java -jar shows and the launcher does not: the launcher's "
                       "splash is the bitmap of [Display] Splash Screen");
  // Class-Path: URLs relative to the jar's folder.
  if (const std::string* classPath = manifest.attribute("Class-Path")) {
    for (std::string entry : manifestWords(*classPath)) {
      if (entry.find(':') != std::string::npos)
        continue;  // an absolute URL, not followed here
      std::replace(entry.begin(), entry.end(), '/', '\\');
      std::string path = folderOf(jarPath) + entry;
      if (!isFile(path) && !isFolder(path))
        findings->note(FindingKind::kManifestClassPath,
                       "the Class-Path of the manifest of " + jar + " names " + entry +
                           ", which does not exist: " + path);
    }
  }
}

}  // namespace

JarOption jarOptionOf(const PlanRecord& plan) {
  JarOption jar;
  for (const JavaOptionRewrite& rewrite : plan.javaOptions) {
    if (rewrite.rule == JavaOptionRule::kJavaCommandOnly && rewrite.option == "-jar") {
      jar.given = true;
      jar.path = rewrite.value.empty() ? std::string() : fullPathOf(rewrite.value);
      break;
    }
  }
  if (!jar.given)
    return jar;
  // The token after -jar as the settings file writes it.
  const SettingFact* parameters = plan.setting(settings::kVmParameters);
  StringList written;
  if (parameters && splitArguments(parameters->value.c_str(), &written)) {
    for (int i = 0; i + 1 < written.count(); ++i) {
      if (std::string(written.at(i).c_str()) == "-jar") {
        jar.written = written.at(i + 1).c_str();
        break;
      }
    }
  }
  if (!jar.path.empty() && readManifestOf(jar.path, &jar.manifest)) {
    jar.manifestRead = true;
    if (const std::string* mainClass = jar.manifest.attribute("Main-Class"))
      jar.mainClass = *mainClass;
  }
  return jar;
}

std::string classPathSettingOf(const JarOption& jar) {
  if (jar.written.empty())
    return "%EXEDIR%\\app.jar";
  if (jar.written[0] == '%' || isFullPath(jar.written))
    return jar.written;
  return "%EXEDIR%\\" + jar.written;
}

void checkJarManifests(const JarOption& jar, const MainClassReport& main,
                       const std::vector<std::string>& vmOptions, Findings* findings) {
  std::vector<std::string> read;
  if (jar.manifestRead) {
    checkManifest(jar.path, jar.manifest, vmOptions, findings);
    read.push_back(jar.path);
  }
  for (const ClassPathEntryFact& entry : main.entries) {
    if (!entry.holdsMainClass || entry.kind != EntryKind::kJar ||
        std::find(read.begin(), read.end(), entry.resolved) != read.end())
      continue;
    JarManifest manifest;
    if (readManifestOf(entry.resolved, &manifest))
      checkManifest(entry.resolved, manifest, vmOptions, findings);
  }
}
