#include "check/brand_report.h"

#include "check/text_encoding.h"
#include "common/download_page.h"

namespace {

void line(std::string* out, const std::string& text) {
  *out += text;
  *out += '\n';
}

// A text that fills the width still gets one space, so that it never runs into the value after it.
// At width 18, "ProductVersion" is followed by four spaces.
std::string padded(const std::string& text, size_t width) {
  return text.size() < width ? text + std::string(width - text.size(), ' ') : text + " ";
}

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items)
    text += (text.empty() ? "" : ", ") + item;
  return text;
}

}  // namespace

void writeBrandText(std::string* out, const LauncherBrand& brand, const std::string& downloadPage) {
  if (brand.hasVersion) {
    // The product version is added only where it differs from the file version.
    line(out, "Version details " + brand.fileVersion +
                  (brand.productVersion != brand.fileVersion ? ", product " + brand.productVersion
                                                             : std::string()));
    for (const auto& text : brand.versionTexts)
      line(out, "  " + padded(text.first, 18) + utf8ToAnsi(text.second));
  } else {
    line(out, "Version details none");
  }
  line(out, "Icon            " + (brand.iconSizes.empty() ? std::string("none")
                                                         : joined(brand.iconSizes)));
  if (brand.hasIdentity)
    line(out, "Manifest        " + utf8ToAnsi(brand.identityName) + ", version " +
                  utf8ToAnsi(brand.identityVersion) + ", " + utf8ToAnsi(brand.identityArchitecture));
  line(out, "Download page   " + (downloadPage.empty()
                                      ? std::string(PELLWORTH_DEFAULT_DOWNLOAD_PAGE) + " (the default)"
                                      : downloadPage));
}

// Adds a key and its value, so the caller must have a JSON object open.
void writeBrandJson(JsonWriter* json, const LauncherBrand& brand) {
  json->key("brand");
  json->beginObject();
  json->key("fileVersion");
  json->stringOrNull(brand.fileVersion, brand.hasVersion);
  json->key("productVersion");
  json->stringOrNull(brand.productVersion, brand.hasVersion);
  json->key("versionTexts");
  json->beginObject();
  for (const auto& text : brand.versionTexts) {
    json->key(text.first);
    json->string(text.second);
  }
  json->endObject();
  json->key("iconSizes");
  json->stringArray(brand.iconSizes);
  json->key("manifestIdentity");
  // The key is already written, so a value has to follow in either case.
  if (brand.hasIdentity) {
    json->beginObject();
    json->key("name");
    json->string(brand.identityName);
    json->key("version");
    json->string(brand.identityVersion);
    json->key("processorArchitecture");
    json->string(brand.identityArchitecture);
    json->endObject();
  } else {
    json->null();
  }
  json->endObject();
}
