#ifndef PELLWORTH_CHECK_ZIP_DIRECTORY_H_
#define PELLWORTH_CHECK_ZIP_DIRECTORY_H_

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "check/formats/byte_source.h"

// The central directory of a jar (a ZIP file), read without inflating
// anything; one entry's data on demand. It reads from a file or from bytes in
// memory alike.
struct ZipEntry {
  std::string name;  // as stored: forward slashes
  uint32_t method = 0;  // 0 stored, 8 deflated
  uint64_t compressedSize = 0;
  uint64_t size = 0;
  uint64_t localHeaderOffset = 0;
};

class ZipDirectory {
 public:
  // False with `error` when the source is no ZIP file or its directory is
  // damaged (cut short, pointing outside the file). The directory keeps the
  // source, for the entries' data.
  bool open(std::unique_ptr<ByteSource> source, std::string* error);
  // The ZIP file at `path`, opened for reading only.
  bool openFile(const std::string& path, std::string* error);

  const std::vector<ZipEntry>& entries() const { return entries_; }
  // The entry of that exact name, or null.
  const ZipEntry* find(const std::string& name) const;
  // The entry's uncompressed bytes (stored, or inflated with zlib), at most
  // `limit` of them; false with `error` when they cannot be had.
  bool read(const ZipEntry& entry, Bytes* data, std::string* error,
            uint64_t limit = 64ull << 20) const;

 private:
  std::unique_ptr<ByteSource> source_;
  std::vector<ZipEntry> entries_;
};

#endif  // PELLWORTH_CHECK_ZIP_DIRECTORY_H_
