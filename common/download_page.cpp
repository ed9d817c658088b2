/*
 * Accepts or refuses an address byte by byte; the size is tested first, so size 0 reads nothing.
 */
#include "common/download_page.h"

bool isDownloadPage(const unsigned char* bytes, size_t size) {
  if (size == 0 || size > static_cast<size_t>(kLongestDownloadPage))
    return false;
  for (size_t i = 0; i < size; ++i) {
    unsigned char c = bytes[i];
    if (c < 0x20 || c > 0x7E || c == '%' || c == '"')
      return false;
  }
  return true;
}
