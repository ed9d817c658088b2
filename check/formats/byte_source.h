#ifndef PELLWORTH_CHECK_FILE_DATA_H_
#define PELLWORTH_CHECK_FILE_DATA_H_

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

typedef std::vector<uint8_t> Bytes;

// Bytes read at any offset: a file, or a buffer in memory. A reader that
// takes one is the same code for both.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t size() const = 0;
  // Exactly `count` bytes from `offset`; false when the source is shorter.
  virtual bool read(uint64_t offset, size_t count, Bytes* bytes) const = 0;
};

// Bytes in memory, as a source.
class ByteBuffer : public ByteSource {
 public:
  explicit ByteBuffer(Bytes bytes) : bytes_(static_cast<Bytes&&>(bytes)) {}
  uint64_t size() const override { return bytes_.size(); }
  bool read(uint64_t offset, size_t count, Bytes* bytes) const override {
    if (offset > bytes_.size() || count > bytes_.size() - offset)
      return false;
    bytes->assign(bytes_.begin() + static_cast<ptrdiff_t>(offset),
                  bytes_.begin() + static_cast<ptrdiff_t>(offset + count));
    return true;
  }

 private:
  Bytes bytes_;
};

// Little-endian and big-endian reads from a byte buffer; the caller keeps
// them inside it.
inline uint32_t le16(const uint8_t* p) { return p[0] | (p[1] << 8); }
inline uint32_t le32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint64_t le64(const uint8_t* p) {
  return le32(p) | (static_cast<uint64_t>(le32(p + 4)) << 32);
}
inline uint32_t be16(const uint8_t* p) { return (p[0] << 8) | p[1]; }
inline uint32_t be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

#endif  // PELLWORTH_CHECK_FILE_DATA_H_
