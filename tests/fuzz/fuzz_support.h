#ifndef PELLWORTH_TESTS_FUZZ_FUZZ_SUPPORT_H_
#define PELLWORTH_TESTS_FUZZ_FUZZ_SUPPORT_H_

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

// What must hold beyond "no crash": a broken rule aborts, which libFuzzer
// reports as a crash and keeps the input of.
#define FUZZ_CHECK(condition)                                                   \
  do {                                                                          \
    if (!(condition)) {                                                         \
      fprintf(stderr, "%s:%d: rule broken: %s\n", __FILE__, __LINE__, #condition); \
      abort();                                                                  \
    }                                                                           \
  } while (0)

// Takes a fuzz input apart: numbers from the front, texts up to a separator.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool empty() const { return at_ >= size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint32_t u32() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
      value = (value << 8) | byte();
    return value;
  }
  // The bytes up to the next `separator` (dropped) or the end.
  std::string text(char separator = '\0') {
    std::string value;
    while (at_ < size_ && static_cast<char>(data_[at_]) != separator)
      value += static_cast<char>(data_[at_++]);
    if (at_ < size_)
      ++at_;
    return value;
  }
  // The next `count` bytes, or as many as are left.
  std::string bytes(size_t count) {
    size_t left = size_ - (at_ < size_ ? at_ : size_);
    std::string value(reinterpret_cast<const char*>(data_ + at_), count < left ? count : left);
    at_ += value.size();
    return value;
  }
  // All that is left.
  std::string rest() {
    std::string value(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
    at_ = size_;
    return value;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Strict UTF-8 (RFC 3629): shortest forms only, no surrogates, at most U+10FFFF.
inline bool isStrictUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    size_t follow;
    unsigned long character;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      follow = 1;
      character = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      follow = 2;
      character = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      follow = 3;
      character = b & 0x07;
    } else {
      return false;
    }
    if (i + follow >= text.size())
      return false;
    for (size_t k = 1; k <= follow; ++k) {
      unsigned char c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80)
        return false;
      character = (character << 6) | (c & 0x3F);
    }
    if ((follow == 2 && character < 0x800) || (follow == 3 && character < 0x10000) ||
        character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
      return false;
    i += follow + 1;
  }
  return true;
}

#endif  // PELLWORTH_TESTS_FUZZ_FUZZ_SUPPORT_H_
