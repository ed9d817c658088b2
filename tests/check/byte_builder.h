#ifndef PELLWORTH_TESTS_CHECK_BYTE_BUILDER_H_
#define PELLWORTH_TESTS_CHECK_BYTE_BUILDER_H_

#include <stdint.h>

#include <string>

#include "check/formats/byte_source.h"

// Writes the small fixtures of the readers' tests: numbers in either byte
// order, texts, and patches at an offset.
class ByteBuilder {
 public:
  // Keeps the low 8 bits, so the wider methods shift without masking: le16(0x1234) appends 34 12,
  // be16 appends 12 34.
  ByteBuilder& u8(uint32_t v) { bytes_.push_back(static_cast<uint8_t>(v)); return *this; }
  ByteBuilder& le16(uint32_t v) { return u8(v).u8(v >> 8); }
  ByteBuilder& le32(uint32_t v) { return le16(v).le16(v >> 16); }
  ByteBuilder& le64(uint64_t v) { return le32(static_cast<uint32_t>(v)).le32(static_cast<uint32_t>(v >> 32)); }
  ByteBuilder& be16(uint32_t v) { return u8(v >> 8).u8(v); }
  ByteBuilder& be32(uint32_t v) { return be16(v >> 16).be16(v); }
  ByteBuilder& text(const std::string& t) {
    bytes_.insert(bytes_.end(), t.begin(), t.end());
    return *this;
  }
  ByteBuilder& bytes(const Bytes& b) {
    bytes_.insert(bytes_.end(), b.begin(), b.end());
    return *this;
  }
  // Zeros up to `offset`.
  ByteBuilder& padTo(size_t offset) {
    // An offset already passed changes nothing, so pieces have to come in rising order.
    if (bytes_.size() < offset)
      bytes_.resize(offset);
    return *this;
  }
  // Overwrites only: the bytes at that offset must have been appended before.
  void putLe16(size_t at, uint32_t v) { bytes_[at] = uint8_t(v); bytes_[at + 1] = uint8_t(v >> 8); }
  void putLe32(size_t at, uint32_t v) { putLe16(at, v); putLe16(at + 2, v >> 16); }
  size_t size() const { return bytes_.size(); }
  const Bytes& result() const { return bytes_; }

 private:
  Bytes bytes_;
};

#endif  // PELLWORTH_TESTS_CHECK_BYTE_BUILDER_H_
