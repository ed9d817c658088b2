#ifndef PELLWORTH_SPLASH_BITMAP_FILE_H_
#define PELLWORTH_SPLASH_BITMAP_FILE_H_

#include <windows.h>

#include "base/ansi_string.h"
#include "splash/bitmap_layout.h"

// bitmapFitsFile for the file at `path`; false when it cannot be read.
bool isWholeBitmapFile(const char* path);

// The full path of `path` (a relative one from the current folder) in
// `fullPath`, and the bitmap loaded from it when the file is a whole bitmap
// file; null otherwise. The caller owns the bitmap.
HBITMAP loadBitmapFile(const char* path, AnsiString* fullPath);

#endif  // PELLWORTH_SPLASH_BITMAP_FILE_H_
