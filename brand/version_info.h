#ifndef PELLWORTH_BRAND_VERSION_INFO_H_
#define PELLWORTH_BRAND_VERSION_INFO_H_

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "brand/bytes.h"

// What the version details of a launcher hold: its four numbers (file and
// product version alike) and the texts of its one string table, 040904B0
// (U.S. English, Unicode), in their order.
struct VersionDetails {
  uint16_t numbers[4] = {1, 0, 0, 0};
  std::vector<std::pair<Utf16, Utf16>> texts;
};

// The RT_VERSION resource of an application (VFT_APP for VOS_NT_WINDOWS32,
// no flags, no date), laid out as the resource compiler lays it out.
Bytes versionResource(const VersionDetails& details);

#endif  // PELLWORTH_BRAND_VERSION_INFO_H_
