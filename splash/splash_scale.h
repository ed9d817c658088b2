#ifndef PELLWORTH_SPLASH_SPLASH_SCALE_H_
#define PELLWORTH_SPLASH_SPLASH_SCALE_H_

#include "base/ansi_string.h"

// The arithmetic of a splash on a scaled screen, apart from the system calls
// that feed it.

// The DPI at 100 %, where a bitmap is shown pixel for pixel.
const int kBaseDpi = 96;
// From 150 % on, the @2x bitmap is taken (Java's convention for splash images).
const int kDoubleSizeDpi = 144;

// `length` (positive) times numerator / denominator, rounded to the nearest
// pixel (a half up), at least 1 and at most INT_MAX; unchanged when a value is
// not positive. A bitmap at `dpi` is scaled by dpi / 96, the @2x one by
// dpi / 192.
int scaledLength(int length, int numerator, int denominator);

// Whether a splash at `dpi` takes the @2x bitmap when there is one.
inline bool prefersDoubleSize(int dpi) {
  return dpi >= kDoubleSizeDpi;
}

// The @2x bitmap's path beside `path`: "@2x" before the file name's last
// extension (splash.bmp gives splash@2x.bmp, art.v2\logo gives
// art.v2\logo@2x). A full stop in a folder name does not count. False when
// memory ran short; `doubled` is then unchanged.
bool doubleSizePathOf(const char* path, AnsiString* doubled);

#endif  // PELLWORTH_SPLASH_SPLASH_SCALE_H_
