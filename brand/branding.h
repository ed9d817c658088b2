#ifndef PELLWORTH_BRAND_BRANDING_H_
#define PELLWORTH_BRAND_BRANDING_H_

#include <string>
#include <vector>

#include "brand/brand_options.h"
#include "brand/bytes.h"
#include "brand/icon_file.h"
#include "brand/launcher_image.h"

// The resources of a launcher with that brand: the input's, with the
// version details, the manifest and the download page made anew from the
// options, and the icon's group and images replaced by `icon`'s when it has
// any. What the input holds besides is kept as it is.
std::vector<Resource> brandedResources(const LauncherImage& image, const BrandOptions& options,
                                       const std::vector<IconImage>& icon);

#endif  // PELLWORTH_BRAND_BRANDING_H_
