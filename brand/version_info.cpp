/*
 * Builds a version resource as nested nodes in one buffer. begin() writes a node's header with a
 * length of zero and returns its place; once the value and the child nodes are appended, end()
 * puts the real length there. A node must therefore be ended after all its children, the root
 * last.
 */
#include "brand/version_info.h"

namespace {

const uint32_t kFixedSignature = 0xFEEF04BD;
const uint32_t kFixedStructVersion = 0x00010000;
const uint32_t kFileFlagsMask = 0x3F;      // VS_FFI_FILEFLAGSMASK
const uint32_t kOsNtWindows32 = 0x40004;   // VOS_NT_WINDOWS32
const uint32_t kTypeApplication = 1;       // VFT_APP
const uint32_t kBinaryValue = 0;
const uint32_t kTextValue = 1;

Utf16 ascii(const char* text) {
  Utf16 units;
  for (; *text; ++text)
    units.push_back(static_cast<char16_t>(*text));
  return units;
}

// A node's header: its length (filled in by end()), the value's length and
// kind, the key with its terminator, and padding to 4.
size_t begin(Bytes* b, uint32_t valueLength, uint32_t kind, const Utf16& key) {
  padTo(b, 4);
  size_t at = b->size();
  append16(b, 0);
  append16(b, valueLength);
  append16(b, kind);
  appendUtf16(b, key);
  append16(b, 0);
  padTo(b, 4);
  return at;
}

// Padding before the next node is added by that node's begin(), so it counts in the parent's
// length but not in this one's.
void end(Bytes* b, size_t at) {
  write16(b, at, static_cast<uint32_t>(b->size() - at));
}

}  // namespace

Bytes versionResource(const VersionDetails& details) {
  Bytes b;
  // The 52 bytes are the thirteen 32-bit fields appended below.
  size_t root = begin(&b, 52, kBinaryValue, ascii("VS_VERSION_INFO"));
  const uint16_t* n = details.numbers;
  uint32_t high = (static_cast<uint32_t>(n[0]) << 16) | n[1];
  uint32_t low = (static_cast<uint32_t>(n[2]) << 16) | n[3];
  for (uint32_t field : {kFixedSignature, kFixedStructVersion, high, low, high, low, kFileFlagsMask,
                         0u, kOsNtWindows32, kTypeApplication, 0u, 0u, 0u})
    append32(&b, field);

  size_t fileInfo = begin(&b, 0, kTextValue, ascii("StringFileInfo"));
  size_t table = begin(&b, 0, kTextValue, ascii("040904B0"));
  for (const auto& text : details.texts) {
    // A text's value length counts its UTF-16 units and the terminator.
    size_t entry = begin(&b, static_cast<uint32_t>(text.second.size()) + 1, kTextValue, text.first);
    appendUtf16(&b, text.second);
    append16(&b, 0);
    end(&b, entry);
  }
  end(&b, table);
  end(&b, fileInfo);

  size_t varInfo = begin(&b, 0, kTextValue, ascii("VarFileInfo"));
  size_t translation = begin(&b, 4, kBinaryValue, ascii("Translation"));
  // The same language and code page that the string table's key spells in hexadecimal.
  append16(&b, 0x409);
  append16(&b, 0x4B0);
  end(&b, translation);
  end(&b, varInfo);
  end(&b, root);
  return b;
}
