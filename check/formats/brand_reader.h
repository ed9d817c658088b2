#ifndef PELLWORTH_CHECK_LAUNCHER_BRAND_H_
#define PELLWORTH_CHECK_LAUNCHER_BRAND_H_

#include <string>
#include <utility>
#include <vector>

// What a launcher tells of its brand, read back from its resources: the
// version details as Windows' version API reads them, the sizes of its
// icon's images, and its manifest's identity. Texts are UTF-8.
struct LauncherBrand {
  bool hasVersion = false;
  std::string fileVersion;     // the four numbers of the fixed part
  std::string productVersion;
  // The first string table's texts, in their order: CompanyName, ...
  std::vector<std::pair<std::string, std::string>> versionTexts;
  std::vector<std::string> iconSizes;  // "16x16", ..., "256x256"
  bool hasIdentity = false;
  std::string identityName;
  std::string identityVersion;
  std::string identityArchitecture;
};

// From the bytes of the RT_VERSION resource, the first icon group and the
// manifest, each empty when the launcher has none; what cannot be read is
// left out.
LauncherBrand readLauncherBrand(const std::string& version, const std::string& iconGroup,
                                const std::string& manifest);

#endif  // PELLWORTH_CHECK_LAUNCHER_BRAND_H_
