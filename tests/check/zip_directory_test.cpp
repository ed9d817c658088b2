#include "check/formats/zip_directory.h"

#include <string.h>
#include <zlib.h>

#include <memory>

#include "gtest/gtest.h"
#include "tests/check/byte_builder.h"

namespace {

Bytes deflated(const std::string& text) {
  z_stream stream;
  memset(&stream, 0, sizeof(stream));
  // Negative window bits give a raw deflate stream without the zlib header, which is what ZIP
  // entries hold. deflateBound allows for the worst case, so one call with Z_FINISH is enough.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&stream, text.size()));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

struct Entry {
  std::string name;
  std::string content;
  uint32_t method = 0;  // 0 stored, 8 deflated
  bool zip64 = false;   // sizes and offset in a ZIP64 extra field
};

// A ZIP file of the entries, with its central directory and end record.
Bytes zipOf(const std::vector<Entry>& entries, bool zip64End = false) {
  ByteBuilder b;
  // Collected apart, since the directory follows the last entry's data but records offsets known
  // while the entries are written.
  ByteBuilder directory;
  for (const Entry& e : entries) {
    Bytes data = e.method == 8 ? deflated(e.content) : Bytes(e.content.begin(), e.content.end());
    uint32_t offset = static_cast<uint32_t>(b.size());
    b.le32(0x04034B50).le16(20).le16(0).le16(e.method).le32(0).le32(0)
        .le32(static_cast<uint32_t>(data.size())).le32(static_cast<uint32_t>(e.content.size()))
        .le16(static_cast<uint32_t>(e.name.size())).le16(0).text(e.name).bytes(data);
    uint32_t big = 0xFFFFFFFF;
    // All ones in a 32-bit field send the reader to the ZIP64 extra field: 28 bytes, 4 of its own
    // header and three 8-byte values. The uncompressed size comes first there, whereas the fixed
    // fields start with the compressed one.
    directory.le32(0x02014B50).le16(20).le16(20).le16(0).le16(e.method).le32(0).le32(0)
        .le32(e.zip64 ? big : static_cast<uint32_t>(data.size()))
        .le32(e.zip64 ? big : static_cast<uint32_t>(e.content.size()))
        .le16(static_cast<uint32_t>(e.name.size())).le16(e.zip64 ? 28 : 0).le16(0).le16(0)
        .le16(0).le32(0).le32(e.zip64 ? big : offset).text(e.name);
    if (e.zip64)
      directory.le16(1).le16(24).le64(e.content.size()).le64(data.size()).le64(offset);
  }
  uint32_t directoryOffset = static_cast<uint32_t>(b.size());
  b.bytes(directory.result());
  uint32_t count = static_cast<uint32_t>(entries.size());
  if (zip64End) {
    uint32_t record = static_cast<uint32_t>(b.size());
    // The 44 leaves out the record's first 12 bytes, its signature and this size, of 56. The
    // locator behind it gives the record's offset, and the plain end record holds all ones to send
    // the reader there.
    b.le32(0x06064B50).le64(44).le16(45).le16(45).le32(0).le32(0).le64(count).le64(count)
        .le64(directory.size()).le64(directoryOffset);
    b.le32(0x07064B50).le32(0).le64(record).le32(1);
    b.le32(0x06054B50).le16(0).le16(0).le16(0xFFFF).le16(0xFFFF).le32(0xFFFFFFFF)
        .le32(0xFFFFFFFF).le16(0);
  } else {
    // The comment keeps the end record from being the last 22 bytes, so a reader has to search
    // backwards for it.
    b.le32(0x06054B50).le16(0).le16(0).le16(count).le16(count)
        .le32(static_cast<uint32_t>(directory.size())).le32(directoryOffset).le16(5).text("notes");
  }
  return b.result();
}

std::string openError(const Bytes& bytes, ZipDirectory* zip) {
  std::string error;
  if (zip->open(std::unique_ptr<ByteSource>(new ByteBuffer(bytes)), &error))
    return std::string();
  // Keeps a failure without a text from passing for a success, which is the empty string.
  return error.empty() ? "(no error text)" : error;
}

std::string contentOf(const ZipDirectory& zip, const std::string& name, std::string* error,
                      uint64_t limit = 64ull << 20) {
  const ZipEntry* entry = zip.find(name);
  Bytes data;
  if (!entry) {
    *error = "no entry";
    return std::string();
  }
  if (!zip.read(*entry, &data, error, limit))
    return std::string();
  return std::string(data.begin(), data.end());
}

const std::string kClassText(300, 'x');

TEST(ZipDirectory, ReadsStoredDeflatedAndZip64EntriesFromBytes) {
  for (bool zip64End : {false, true}) {
    SCOPED_TRACE(zip64End ? "ZIP64 end record" : "plain end record");
    ZipDirectory zip;
    Bytes bytes = zipOf({{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\r\n", 0, false},
                         {"app/Main.class", kClassText, 8, false},
                         {"app/Big.class", "big", 0, true}},
                        zip64End);
    ASSERT_EQ(openError(bytes, &zip), "");
    ASSERT_EQ(zip.entries().size(), 3u);
    EXPECT_EQ(zip.entries()[1].name, "app/Main.class");
    EXPECT_EQ(zip.entries()[1].method, 8u);
    EXPECT_EQ(zip.find("app/main.class"), nullptr);
    std::string error;
    EXPECT_EQ(contentOf(zip, "META-INF/MANIFEST.MF", &error), "Manifest-Version: 1.0\r\n") << error;
    EXPECT_EQ(contentOf(zip, "app/Main.class", &error), kClassText) << error;
    EXPECT_EQ(contentOf(zip, "app/Big.class", &error), "big") << error;
  }
}

TEST(ZipDirectory, DamageIsAnErrorOfItsOwn) {
  Bytes good = zipOf({{"a.class", kClassText, 8, false}});
  size_t end = good.size() - 27;  // the end record, with its five bytes of comment
  // Within the end record the total count lies at 10 and the directory's offset at 16. A count of
  // 2 asks for one entry more than there is; 0xFFFF points to a ZIP64 record that no locator leads
  // to.
  struct Case {
    const char* name;
    size_t patchAt;
    uint32_t value;
    int width;
    const char* error;
  } cases[] = {
      {"no end record", end, 0x12345678, 4, "no end of central directory (not a ZIP file)"},
      {"directory beyond the end", end + 16, 0x7FFFFFF0, 4, "central directory outside the file"},
      {"more entries than the directory holds", end + 10, 2, 2, "central directory damaged"},
      {"ZIP64 end without its locator", end + 10, 0xFFFF, 2,
       "damaged ZIP64 end of central directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = good;
    // Writes no more bytes than the field has: a wider patch at 10 would run into the directory's
    // size at 12.
    for (int i = 0; i < c.width; ++i)
      bytes[c.patchAt + i] = static_cast<uint8_t>(c.value >> (8 * i));
    ZipDirectory zip;
    EXPECT_EQ(openError(bytes, &zip), c.error);
  }
  ZipDirectory empty;
  EXPECT_EQ(openError(Bytes(), &empty), "no end of central directory (not a ZIP file)");
}

TEST(ZipDirectory, EntriesThatCannotBeHadSayWhy) {
  std::string error;
  ZipDirectory zip;
  Bytes bytes = zipOf({{"a.class", kClassText, 8, false}, {"b.class", "plain", 0, false}});
  Bytes broken = bytes;
  // 30 bytes of local header and 7 of name come first, so this is the third byte of data. Opening
  // still succeeds; the damage shows when the entry is unpacked.
  broken[30 + 7 + 2] ^= 0xFF;  // inside the deflated data of a.class
  ASSERT_EQ(openError(broken, &zip), "");
  contentOf(zip, "a.class", &error);
  EXPECT_EQ(error, "deflated data damaged");

  ASSERT_EQ(openError(bytes, &zip), "");
  // The content is 300 bytes long, above the limit of 100 given here.
  contentOf(zip, "a.class", &error, 100);
  EXPECT_EQ(error, "entry too large");

  Bytes unknown = bytes;
  unknown[8] = 14;  // the local header's method does not count; the directory's does
  // Counts back from the end: the end record of 22 and its comment of 5, two directory entries of
  // 46 and their names of 7. That is where the entry of a.class starts, with its method 10 bytes
  // in.
  size_t central = bytes.size() - 22 - 5 - 2 * 46 - 7 - 7;
  unknown[central + 10] = 14;
  ASSERT_EQ(openError(unknown, &zip), "");
  contentOf(zip, "a.class", &error);
  EXPECT_EQ(error, "compression method 14 unknown");

  Bytes noLocal = bytes;
  // Spoils the local header's signature, which is looked at when the entry is read, not when the
  // file is opened.
  noLocal[0] = 'X';
  ASSERT_EQ(openError(noLocal, &zip), "");
  contentOf(zip, "a.class", &error);
  EXPECT_EQ(error, "entry's local header damaged");
}

}  // namespace
