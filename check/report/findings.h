#ifndef PELLWORTH_CHECK_FINDINGS_H_
#define PELLWORTH_CHECK_FINDINGS_H_

#include <string>
#include <vector>

// What the check finds wrong (problems) or worth knowing (notes), in the
// order it finds them.
enum class FindingKind : unsigned char {
  kSettingsMissing,
  kSplash,
  kWildcard,
  kClassPathEntryMissing,
  kDamagedJar,
  kMainClassMissing,
  kClassVersion,
  kMainMethodMissing,
  kVmOptionQuote,
  kUtf8Settings,
  kBitness,
  kDependency,
  kExport,
  kVmStartTimeout,
  kJavaCommandOption,
  kMainModuleClass,
  kMainClassFile,
  kPlantedDll,
  // Notes.
  kRelativePath,
  kQuotedValue,
  kDpiAwareness,
  kSuperclass,
  kOtherRegistryView,
  kRuntimeImage,
  kDllBesideLauncher,
  // Problems.
  kNotAnOption,
  kRefusedOption,
  kModuleMissing,
  // Notes.
  kDroppedOption,
  kClassPathReplaced,
  kManifestOptions,
  kLauncherAgent,
  kManifestSplash,
  kManifestClassPath,
  kRuntimeModules,
  kDownloadPage,
};
const int kFindingKindCount = static_cast<int>(FindingKind::kDownloadPage) + 1;

struct Finding {
  FindingKind kind;
  std::string detail;
};

struct Findings {
  std::vector<Finding> problems;
  std::vector<Finding> notes;

  void problem(FindingKind kind, const std::string& detail) { problems.push_back({kind, detail}); }
  void note(FindingKind kind, const std::string& detail) { notes.push_back({kind, detail}); }
};

#endif  // PELLWORTH_CHECK_FINDINGS_H_
