#ifndef PELLWORTH_BRAND_ICON_FILE_H_
#define PELLWORTH_BRAND_ICON_FILE_H_

#include <stdint.h>

#include <string>
#include <vector>

#include "brand/bytes.h"

// One image of an .ico file: the fields of its directory entry and its
// bytes (a bitmap without its file header, or a PNG file), taken as they are.
struct IconImage {
  uint8_t width = 0;   // 0 stands for 256
  uint8_t height = 0;
  uint8_t colors = 0;
  uint16_t planes = 0;
  uint16_t bits = 0;
  Bytes data;
};

// The images of an .ico file; false with `error` when the bytes are no icon
// file, it is cut short or it has no images.
bool readIconFile(const Bytes& file, std::vector<IconImage>* images, std::string* error);

// The icon group resource that names the images, numbered from `firstId`
// on, as the resource compiler writes it: planes 1 where the file gives 0,
// and bits from the colour count where the file gives none.
Bytes iconGroupResource(const std::vector<IconImage>& images, uint16_t firstId);

#endif  // PELLWORTH_BRAND_ICON_FILE_H_
