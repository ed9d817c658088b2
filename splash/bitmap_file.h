#ifndef PELLWORTH_SPLASH_BITMAP_FILE_H_
#define PELLWORTH_SPLASH_BITMAP_FILE_H_

#include <windows.h>

#include "base/ansi_string.h"

// The loader of bitmap files trusts their headers and reads past the end of a
// file that is cut short, so a file is checked before it is loaded.

// The start of the file and its full size: true when it is a bitmap file whose
// headers, colour table and pixels all lie inside the file.
bool bitmapFitsFile(const unsigned char* start, int length, unsigned long long fileSize);

// bitmapFitsFile for the file at `path`; false when it cannot be read.
bool isWholeBitmapFile(const char* path);

// The full path of `path` (a relative one from the current folder) in
// `fullPath`, and the bitmap loaded from it when the file is a whole bitmap
// file; null otherwise. The caller owns the bitmap.
HBITMAP loadBitmapFile(const char* path, AnsiString* fullPath);

// Bytes of the start of a file that bitmapFitsFile looks at.
const int kBitmapHeaderBytes = 14 + 40;

#endif  // PELLWORTH_SPLASH_BITMAP_FILE_H_
