#ifndef PELLWORTH_COMMON_DOWNLOAD_PAGE_H_
#define PELLWORTH_COMMON_DOWNLOAD_PAGE_H_

#include <stddef.h>

// The address that ends the "JRE not found" message is no part of the code:
// it is a resource of the launcher exe (RCDATA named PELLWORTH_DOWNLOAD_PAGE,
// the address's ASCII bytes without a terminator), so that pellworth-brand
// can change it in a released exe. The message is a wvsprintfA format that
// ends with it, so an address holds no percent sign.

#define PELLWORTH_DEFAULT_DOWNLOAD_PAGE "https://www.java.com/download/"
// RT_RCDATA, and the resource's name.
const unsigned kDownloadPageResourceType = 10;
#define PELLWORTH_DOWNLOAD_PAGE_RESOURCE "PELLWORTH_DOWNLOAD_PAGE"
const int kLongestDownloadPage = 512;

// Whether the bytes are an address that a build takes: 1 to 512 printable
// ASCII characters, none of them a percent sign or a double quote.
bool isDownloadPage(const unsigned char* bytes, size_t size);

// The page that the running exe names: its resource, where the image is
// mapped (nothing to free, no memory taken), or the default page when it has
// none or holds bytes that no build writes. Not terminated.
struct DownloadPage {
  const char* text;
  int length;
};
DownloadPage ownDownloadPage();

#endif  // PELLWORTH_COMMON_DOWNLOAD_PAGE_H_
