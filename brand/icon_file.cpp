#include "brand/icon_file.h"

#include <algorithm>

namespace {

const size_t kHeaderSize = 6;
const size_t kEntrySize = 16;
const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool isBitmapOrPng(const Bytes& data) {
  if (data.size() >= 8 && std::equal(kPngSignature, kPngSignature + 8, data.begin()))
    return true;
  // A BITMAPINFOHEADER (or a later, longer header) leads a bitmap image.
  return data.size() >= 40 && read32(data, 0) >= 40 && read32(data, 0) <= 124;
}

}  // namespace

bool readIconFile(const Bytes& file, std::vector<IconImage>* images, std::string* error) {
  if (file.size() < kHeaderSize || read16(file, 0) != 0 || read16(file, 2) != 1) {
    *error = "is not an icon file (.ico)";
    return false;
  }
  uint32_t count = read16(file, 4);
  if (count == 0) {
    *error = "has no images";
    return false;
  }
  if (!within(file.size(), kHeaderSize, kEntrySize * count)) {
    *error = "is cut short: its list of images ends past the end of the file";
    return false;
  }
  images->clear();
  for (uint32_t i = 0; i < count; ++i) {
    size_t entry = kHeaderSize + kEntrySize * i;
    uint32_t size = read32(file, entry + 8);
    uint32_t offset = read32(file, entry + 12);
    if (size == 0 || !within(file.size(), offset, size)) {
      *error = "is cut short: image " + std::to_string(i + 1) + " ends past the end of the file";
      return false;
    }
    IconImage image;
    image.width = file[entry];
    image.height = file[entry + 1];
    image.colors = file[entry + 2];
    image.planes = static_cast<uint16_t>(read16(file, entry + 4));
    image.bits = static_cast<uint16_t>(read16(file, entry + 6));
    image.data.assign(file.begin() + offset, file.begin() + offset + size);
    if (!isBitmapOrPng(image.data)) {
      *error = "is not an icon file: image " + std::to_string(i + 1) +
               " is neither a bitmap nor a PNG image";
      return false;
    }
    images->push_back(image);
  }
  return true;
}

Bytes iconGroupResource(const std::vector<IconImage>& images, uint16_t firstId) {
  Bytes group;
  append16(&group, 0);
  append16(&group, 1);
  append16(&group, static_cast<uint32_t>(images.size()));
  uint16_t id = firstId;
  for (const IconImage& image : images) {
    group.push_back(image.width);
    group.push_back(image.height);
    group.push_back(image.colors);
    group.push_back(0);
    append16(&group, image.planes ? image.planes : 1);
    uint32_t bits = image.bits;
    if (!bits) {
      while ((1u << bits) < image.colors)
        ++bits;
    }
    append16(&group, bits);
    append32(&group, static_cast<uint32_t>(image.data.size()));
    append16(&group, id++);
  }
  return group;
}
