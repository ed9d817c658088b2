#include "check/report/brand_writer.h"

#include <windows.h>

#include "common/download_page.h"

namespace {

// UTF-8 text in the ANSI code page, for the text report: a character that
// the code page lacks becomes its look-alike or "?".
std::string utf8ToAnsi(const std::string& utf8) {
  int units =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (units <= 0)
    return std::string();
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], units);
  int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0)
    WideCharToMultiByte(CP_ACP, 0, wide.data(), units, &ansi[0], length, nullptr, nullptr);
  return ansi;
}

void line(std::string* out, const std::string& text) {
  *out += text;
  *out += '\n';
}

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
