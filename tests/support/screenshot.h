#ifndef PELLWORTH_TESTS_SUPPORT_SCREENSHOT_H_
#define PELLWORTH_TESTS_SUPPORT_SCREENSHOT_H_

#include <windows.h>

#include <stdint.h>

#include <string>

// Screenshots read from the screen through GDI and saved as PNG files, for a
// person to look at what the tests showed. The folders of `path` are made.

// The whole screen. False when it cannot be read or the file not written.
bool saveScreenshotPng(const std::string& path);
// The rectangle `area` of the screen, in screen coordinates; parts of it off
// the screen come out black.
bool saveScreenshotPng(const std::string& path, const RECT& area);

// The pixels of the screen rectangle `area` as RGB rows from the top (width *
// 3 bytes each, no padding).
bool readScreenRgb(const RECT& area, std::string* rgb);

// A PNG file of 8-bit RGB pixels: `rgb` holds the rows from the top, each
// width * 3 bytes without padding. The image data is zlib data in stored
// (uncompressed) deflate blocks.
std::string encodePng(int width, int height, const std::string& rgb);

// The checksums that PNG and zlib use.
uint32_t crc32Of(const std::string& bytes);
uint32_t adler32Of(const std::string& bytes);

#endif  // PELLWORTH_TESTS_SUPPORT_SCREENSHOT_H_
