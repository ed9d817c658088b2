#ifndef PELLWORTH_BRAND_BYTES_H_
#define PELLWORTH_BRAND_BYTES_H_

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

// The bytes of a file, and the little-endian fields that PE images, icon files
// and version resources are made of.
using Bytes = std::vector<uint8_t>;

inline uint32_t read16(const Bytes& b, size_t at) {
  return static_cast<uint32_t>(b[at] | (b[at + 1] << 8));
}
inline uint32_t read32(const Bytes& b, size_t at) {
  return read16(b, at) | (read16(b, at + 2) << 16);
}
inline void write16(Bytes* b, size_t at, uint32_t value) {
  (*b)[at] = static_cast<uint8_t>(value);
  (*b)[at + 1] = static_cast<uint8_t>(value >> 8);
}
inline void write32(Bytes* b, size_t at, uint32_t value) {
  write16(b, at, value & 0xFFFF);
  write16(b, at + 2, value >> 16);
}
inline void append16(Bytes* b, uint32_t value) {
  b->push_back(static_cast<uint8_t>(value));
  b->push_back(static_cast<uint8_t>(value >> 8));
}
inline void append32(Bytes* b, uint32_t value) {
  append16(b, value & 0xFFFF);
  append16(b, value >> 16);
}
// Zeros up to the next multiple of `alignment`.
inline void padTo(Bytes* b, size_t alignment) {
  while (b->size() % alignment)
    b->push_back(0);
}
inline uint32_t alignUp(uint32_t value, uint32_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

// Whether `count` bytes from `at` lie within `size`.
inline bool within(size_t size, uint64_t at, uint64_t count) {
  return at <= size && count <= size - at;
}

// UTF-16 text as Windows stores it in resources.
using Utf16 = std::u16string;

inline void appendUtf16(Bytes* b, const Utf16& text) {
  for (char16_t unit : text)
    append16(b, unit);
}

#endif  // PELLWORTH_BRAND_BYTES_H_
