#include "check/formats/brand_reader.h"

#include <stdint.h>

#include "pe/utf8.h"

namespace {

const uint32_t kFixedSignature = 0xFEEF04BD;

uint32_t le16At(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8);
}

uint32_t le32At(const std::string& b, size_t at) {
  return le16At(b, at) | (le16At(b, at + 2) << 16);
}

// A node of a version resource: wLength, wValueLength, wType, its key in
// UTF-16 up to a zero, then its value and its children, each on 4 bytes.
struct VersionNode {
  size_t end = 0;
  std::string key;
  size_t value = 0;        // offset of the value
  uint32_t valueLength = 0;
  bool text = false;
  size_t children = 0;     // offset of the first child
};

size_t aligned(size_t at) {
  return (at + 3) & ~static_cast<size_t>(3);
}

// UTF-16 from `at` up to a zero unit or `end`, as UTF-8; `after` is past
// the zero.
std::string utf16At(const std::string& b, size_t at, size_t end, size_t* after) {
  std::u16string units;
  while (at + 2 <= end) {
    uint32_t unit = le16At(b, at);
    at += 2;
    if (unit == 0)
      break;
    units.push_back(static_cast<char16_t>(unit));
  }
  if (after)
    *after = at;
  return utf16ToUtf8(units.c_str());
}

bool nodeAt(const std::string& b, size_t at, size_t limit, VersionNode* node) {
  if (at + 6 > limit)
    return false;
  uint32_t length = le16At(b, at);
  if (length < 6 || at + length > limit)
    return false;
  node->end = at + length;
  node->valueLength = le16At(b, at + 2);
  node->text = le16At(b, at + 4) == 1;
  size_t afterKey;
  node->key = utf16At(b, at + 6, node->end, &afterKey);
  node->value = aligned(afterKey);
  size_t valueBytes = node->text ? 2ull * node->valueLength : node->valueLength;
  node->children = aligned(node->value + valueBytes);
  return node->value + valueBytes <= node->end;
}

std::string fourNumbers(uint32_t high, uint32_t low) {
  return std::to_string(high >> 16) + "." + std::to_string(high & 0xFFFF) + "." +
         std::to_string(low >> 16) + "." + std::to_string(low & 0xFFFF);
}

void readVersion(const std::string& b, LauncherBrand* brand) {
  VersionNode root;
  if (!nodeAt(b, 0, b.size(), &root) || root.key != "VS_VERSION_INFO" || root.valueLength < 52 ||
      le32At(b, root.value) != kFixedSignature)
    return;
  brand->hasVersion = true;
  brand->fileVersion = fourNumbers(le32At(b, root.value + 8), le32At(b, root.value + 12));
  brand->productVersion = fourNumbers(le32At(b, root.value + 16), le32At(b, root.value + 20));
  for (size_t at = root.children; at < root.end;) {
    VersionNode child;
    if (!nodeAt(b, at, root.end, &child))
      return;
    if (child.key == "StringFileInfo") {
      VersionNode table;
      if (!nodeAt(b, child.children, child.end, &table))
        return;
      for (size_t s = table.children; s < table.end;) {
        VersionNode entry;
        if (!nodeAt(b, s, table.end, &entry))
          return;
        brand->versionTexts.push_back(
            {entry.key, utf16At(b, entry.value, entry.value + 2ull * entry.valueLength, nullptr)});
        s = aligned(entry.end);
      }
      return;
    }
    at = aligned(child.end);
  }
}

void readIconGroup(const std::string& b, LauncherBrand* brand) {
  if (b.size() < 6 || le16At(b, 0) != 0 || le16At(b, 2) != 1)
    return;
  uint32_t count = le16At(b, 4);
  for (uint32_t i = 0; i < count && 6 + 14 * (i + 1) <= b.size(); ++i) {
    int width = static_cast<uint8_t>(b[6 + 14 * i]);
    int height = static_cast<uint8_t>(b[7 + 14 * i]);
    brand->iconSizes.push_back(std::to_string(width ? width : 256) + "x" +
                               std::to_string(height ? height : 256));
  }
}

// An attribute of the manifest's own assemblyIdentity, the first element of
// that name (the common controls' follows inside their dependency).
std::string attribute(const std::string& element, const std::string& name) {
  std::string lead = " " + name + "=\"";
  size_t at = element.find(lead);
  if (at == std::string::npos)
    return std::string();
  at += lead.size();
  size_t end = element.find('"', at);
  return end == std::string::npos ? std::string() : element.substr(at, end - at);
}

void readIdentity(const std::string& manifest, LauncherBrand* brand) {
  size_t at = manifest.find("<assemblyIdentity");
  size_t end = at == std::string::npos ? at : manifest.find('>', at);
  if (end == std::string::npos)
    return;
  std::string element = manifest.substr(at, end - at);
  brand->hasIdentity = true;
  brand->identityName = attribute(element, "name");
  brand->identityVersion = attribute(element, "version");
  brand->identityArchitecture = attribute(element, "processorArchitecture");
}

}  // namespace

LauncherBrand readLauncherBrand(const std::string& version, const std::string& iconGroup,
                                const std::string& manifest) {
  LauncherBrand brand;
  readVersion(version, &brand);
  readIconGroup(iconGroup, &brand);
  readIdentity(manifest, &brand);
  return brand;
}
