#include "brand/branding.h"

#include "brand/manifest.h"
#include "pe/utf8.h"
#include "brand/version_info.h"
#include "common/download_page.h"

namespace {

// The language of every resource of the launcher: U.S. English.
const uint32_t kEnglishUs = 0x409;
const uint32_t kIconGroupName = 128;
const uint32_t kVersionName = 1;
const uint32_t kManifestName = 1;

Utf16 utf16(const std::string& text) {
  Utf16 units;
  utf8ToUtf16(text, &units);  // the options were checked to be UTF-8
  return units;
}

Resource resource(uint32_t type, ResourceKey name, Bytes data) {
  Resource r;
  r.type = ResourceKey::number(type);
  r.name = name;
  r.language = kEnglishUs;
  r.data = data;
  return r;
}

VersionDetails versionDetails(const BrandOptions& o) {
  VersionDetails details;
  for (int i = 0; i < 4; ++i)
    details.numbers[i] = o.versionNumbers[i];
  details.texts = {
      {utf16("CompanyName"), utf16(o.company)},
      {utf16("FileDescription"), utf16(o.description)},
      {utf16("FileVersion"), utf16(o.version)},
      {utf16("InternalName"), utf16(o.name)},
      {utf16("LegalCopyright"), utf16(o.copyright)},
      {utf16("OriginalFilename"), utf16(o.name + ".exe")},
      {utf16("ProductName"), utf16(o.product)},
      {utf16("ProductVersion"), utf16(o.version)},
  };
  return details;
}

std::string versionNumbersText(const BrandOptions& o) {
  std::string text;
  for (int i = 0; i < 4; ++i)
    text += (i ? "." : "") + std::to_string(o.versionNumbers[i]);
  return text;
}

}  // namespace

std::vector<Resource> brandedResources(const LauncherImage& image, const BrandOptions& options,
                                       const std::vector<IconImage>& icon) {
  ResourceKey page = ResourceKey::text(utf16(PELLWORTH_DOWNLOAD_PAGE_RESOURCE));
  std::vector<Resource> resources;
  for (const Resource& r : image.resources) {
    bool replaced = r.type == ResourceKey::number(kVersionType) ||
                    r.type == ResourceKey::number(kManifestType) ||
                    (r.type == ResourceKey::number(kDataType) && r.name == page) ||
                    (!icon.empty() && (r.type == ResourceKey::number(kIconType) ||
                                       r.type == ResourceKey::number(kIconGroupType)));
    if (!replaced)
      resources.push_back(r);
  }
  // The images are numbered from 1, as the resource compiler numbers those
  // of the first icon.
  uint16_t id = 1;
  for (const IconImage& i : icon)
    resources.push_back(resource(kIconType, ResourceKey::number(id++), i.data));
  if (!icon.empty())
    resources.push_back(resource(kIconGroupType, ResourceKey::number(kIconGroupName),
                                 iconGroupResource(icon, 1)));
  resources.push_back(resource(kVersionType, ResourceKey::number(kVersionName),
                               versionResource(versionDetails(options))));
  ManifestFacts manifest;
  manifest.amd64 = image.amd64;
  manifest.arm64 = image.arm64;
  manifest.name = manifestIdentityName(options.company, options.product, options.name);
  manifest.version = versionNumbersText(options);
  manifest.description = options.product;
  manifest.dpiAware = options.dpiAware;
  std::string text = manifestText(manifest);
  resources.push_back(resource(kManifestType, ResourceKey::number(kManifestName),
                               Bytes(text.begin(), text.end())));
  resources.push_back(resource(kDataType, page,
                               Bytes(options.downloadPage.begin(), options.downloadPage.end())));
  return resources;
}
