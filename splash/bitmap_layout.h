#ifndef PELLWORTH_SPLASH_BITMAP_LAYOUT_H_
#define PELLWORTH_SPLASH_BITMAP_LAYOUT_H_

// The loader of bitmap files trusts their headers and reads past the end of a
// file that is cut short, so a file is checked before it is loaded.

// Bytes of the start of a file that bitmapFitsFile looks at.
const int kBitmapHeaderBytes = 14 + 40;

// The start of the file (`length` bytes, at most kBitmapHeaderBytes are
// looked at) and its full size: true when it is a bitmap file whose headers,
// colour table and pixels all lie inside the file.
bool bitmapFitsFile(const unsigned char* start, int length, unsigned long long fileSize);

#endif  // PELLWORTH_SPLASH_BITMAP_LAYOUT_H_
