#include "check/formats/zip_directory.h"

#include <string.h>
#include <zlib.h>

#include <utility>

namespace {

const uint32_t kEndSignature = 0x06054B50;
const uint32_t kZip64LocatorSignature = 0x07064B50;
const uint32_t kZip64EndSignature = 0x06064B50;
const uint32_t kCentralSignature = 0x02014B50;
const uint32_t kLocalSignature = 0x04034B50;
const uint32_t kEndSize = 22;
const uint32_t kMaxComment = 0xFFFF;
const uint32_t kCentralHeaderSize = 46;
const uint32_t kLocalHeaderSize = 30;
const uint16_t kZip64ExtraId = 0x0001;

// Where the central directory lies and how many entries it holds.
struct DirectoryPlace {
  uint64_t offset;
  uint64_t size;
  uint64_t count;
};

bool findEnd(const ByteSource& file, DirectoryPlace* place, std::string* error) {
  uint64_t tail = file.size() < kEndSize + kMaxComment ? file.size() : kEndSize + kMaxComment;
  Bytes bytes;
  if (tail < kEndSize || !file.read(file.size() - tail, static_cast<size_t>(tail), &bytes)) {
    *error = "no end of central directory (not a ZIP file)";
    return false;
  }
  for (int64_t i = static_cast<int64_t>(tail) - kEndSize; i >= 0; --i) {
    const uint8_t* end = bytes.data() + i;
    if (le32(end) != kEndSignature)
      continue;
    uint64_t endOffset = file.size() - tail + static_cast<uint64_t>(i);
    place->count = le16(end + 10);
    place->size = le32(end + 12);
    place->offset = le32(end + 16);
    if (place->count == 0xFFFF || place->size == 0xFFFFFFFF || place->offset == 0xFFFFFFFF) {
      Bytes locator, record;
      if (endOffset < 20 || !file.read(endOffset - 20, 20, &locator) ||
          le32(locator.data()) != kZip64LocatorSignature ||
          !file.read(le64(locator.data() + 8), 56, &record) ||
          le32(record.data()) != kZip64EndSignature) {
        *error = "damaged ZIP64 end of central directory";
        return false;
      }
      place->count = le64(record.data() + 32);
      place->size = le64(record.data() + 40);
      place->offset = le64(record.data() + 48);
    }
    return true;
  }
  *error = "no end of central directory (not a ZIP file)";
  return false;
}

// Sizes and offset that a ZIP64 extra field gives in place of 0xFFFFFFFF.
void applyZip64Extra(const uint8_t* extra, uint32_t length, ZipEntry* entry) {
  for (uint32_t at = 0; at + 4 <= length;) {
    uint32_t id = le16(extra + at);
    uint32_t size = le16(extra + at + 2);
    if (at + 4 + size > length)
      return;
    if (id == kZip64ExtraId) {
      const uint8_t* p = extra + at + 4;
      const uint8_t* limit = p + size;
      if (entry->size == 0xFFFFFFFF && p + 8 <= limit) {
        entry->size = le64(p);
        p += 8;
      }
      if (entry->compressedSize == 0xFFFFFFFF && p + 8 <= limit) {
        entry->compressedSize = le64(p);
        p += 8;
      }
      if (entry->localHeaderOffset == 0xFFFFFFFF && p + 8 <= limit)
        entry->localHeaderOffset = le64(p);
      return;
    }
    at += 4 + size;
  }
}

bool inflateAll(const Bytes& input, uint64_t size, Bytes* output, std::string* error) {
  z_stream stream;
  memset(&stream, 0, sizeof(stream));
  // Raw deflate data: no zlib header in a ZIP entry.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
    *error = "zlib cannot start";
    return false;
  }
  output->resize(static_cast<size_t>(size));
  stream.next_in = const_cast<Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(input.size());
  stream.next_out = output->data();
  stream.avail_out = static_cast<uInt>(output->size());
  int result = inflate(&stream, Z_FINISH);
  bool whole = result == Z_STREAM_END && stream.total_out == size;
  inflateEnd(&stream);
  if (!whole) {
    *error = "deflated data damaged";
    return false;
  }
  return true;
}

}  // namespace

bool ZipDirectory::open(std::unique_ptr<ByteSource> source, std::string* error) {
  entries_.clear();
  source_ = std::move(source);
  const ByteSource& file = *source_;
  DirectoryPlace place;
  if (!findEnd(file, &place, error))
    return false;
  Bytes directory;
  if (place.size > (256u << 20) || !file.read(place.offset, static_cast<size_t>(place.size), &directory)) {
    *error = "central directory outside the file";
    return false;
  }
  size_t at = 0;
  for (uint64_t i = 0; i < place.count; ++i) {
    if (at + kCentralHeaderSize > directory.size() || le32(&directory[at]) != kCentralSignature) {
      *error = "central directory damaged";
      return false;
    }
    const uint8_t* header = &directory[at];
    uint32_t nameLength = le16(header + 28);
    uint32_t extraLength = le16(header + 30);
    uint32_t commentLength = le16(header + 32);
    if (at + kCentralHeaderSize + nameLength + extraLength + commentLength > directory.size()) {
      *error = "central directory damaged";
      return false;
    }
    ZipEntry entry;
    entry.method = le16(header + 10);
    entry.compressedSize = le32(header + 20);
    entry.size = le32(header + 24);
    entry.localHeaderOffset = le32(header + 42);
    entry.name.assign(reinterpret_cast<const char*>(header + kCentralHeaderSize), nameLength);
    applyZip64Extra(header + kCentralHeaderSize + nameLength, extraLength, &entry);
    entries_.push_back(entry);
    at += kCentralHeaderSize + nameLength + extraLength + commentLength;
  }
  return true;
}

const ZipEntry* ZipDirectory::find(const std::string& name) const {
  for (const ZipEntry& entry : entries_) {
    if (entry.name == name)
      return &entry;
  }
  return nullptr;
}

bool ZipDirectory::read(const ZipEntry& entry, Bytes* data, std::string* error,
                        uint64_t limit) const {
  Bytes local;
  if (!source_ || !source_->read(entry.localHeaderOffset, kLocalHeaderSize, &local) ||
      le32(local.data()) != kLocalSignature) {
    *error = "entry's local header damaged";
    return false;
  }
  uint64_t start = entry.localHeaderOffset + kLocalHeaderSize + le16(&local[26]) + le16(&local[28]);
  if (entry.size > limit || entry.compressedSize > limit) {
    *error = "entry too large";
    return false;
  }
  Bytes stored;
  if (!source_->read(start, static_cast<size_t>(entry.compressedSize), &stored)) {
    *error = "entry's data outside the file";
    return false;
  }
  if (entry.method == 0) {
    if (entry.compressedSize != entry.size) {
      *error = "stored entry of two sizes";
      return false;
    }
    *data = stored;
    return true;
  }
  if (entry.method == 8)
    return inflateAll(stored, entry.size, data, error);
  *error = "compression method " + std::to_string(entry.method) + " unknown";
  return false;
}
