// The branding tool's reader of .ico files, and the icon group it writes for
// the images read: an icon file read gives as many images as its directory
// names, each the file's own bytes at its entry, a bitmap or a PNG image; the
// group names each image with its fields, its size and its number in turn.
#include <string>
#include <vector>

#include "brand/icon_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes file(data, data + size);
  std::vector<IconImage> images;
  std::string error;
  bool read = readIconFile(file, &images, &error);
  FUZZ_CHECK(read == error.empty());
  if (!read)
    return 0;
  FUZZ_CHECK(!images.empty() && images.size() == read16(file, 4));
  for (size_t i = 0; i < images.size(); ++i) {
    size_t entry = 6 + 16 * i;
    const IconImage& image = images[i];
    uint32_t bytes = read32(file, entry + 8);
    uint32_t offset = read32(file, entry + 12);
    FUZZ_CHECK(image.data.size() == bytes && within(file.size(), offset, bytes));
    FUZZ_CHECK(Bytes(file.begin() + offset, file.begin() + offset + bytes) == image.data);
    FUZZ_CHECK(image.width == file[entry] && image.height == file[entry + 1] &&
               image.colors == file[entry + 2] && image.planes == read16(file, entry + 4) &&
               image.bits == read16(file, entry + 6));
    bool png = bytes >= 8 && image.data[0] == 0x89 && image.data[1] == 'P';
    FUZZ_CHECK(png || (bytes >= 40 && read32(image.data, 0) >= 40 && read32(image.data, 0) <= 124));
  }

  uint16_t firstId = static_cast<uint16_t>(file.size());
  Bytes group = iconGroupResource(images, firstId);
  FUZZ_CHECK(group.size() == 6 + 14 * images.size());
  FUZZ_CHECK(read16(group, 0) == 0 && read16(group, 2) == 1 && read16(group, 4) == images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    size_t at = 6 + 14 * i;
    const IconImage& image = images[i];
    FUZZ_CHECK(group[at] == image.width && group[at + 1] == image.height &&
               group[at + 2] == image.colors && group[at + 3] == 0);
    FUZZ_CHECK(read16(group, at + 4) == (image.planes ? image.planes : 1u));
    uint32_t bits = read16(group, at + 6);
    if (image.bits)
      FUZZ_CHECK(bits == image.bits);
    else
      FUZZ_CHECK((1u << bits) >= image.colors && (bits == 0 || (1u << (bits - 1)) < image.colors));
    FUZZ_CHECK(read32(group, at + 8) == image.data.size());
    FUZZ_CHECK(read16(group, at + 12) == static_cast<uint16_t>(firstId + i));
  }
  return 0;
}
