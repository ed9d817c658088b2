// The check tool's text conversions (ANSI to UTF-8 and to the VM's modified
// UTF-8) and its test of a settings file for UTF-8.
#include "check/formats/text_encoding.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string ansi(reinterpret_cast<const char*>(data), size);
  std::string utf8 = ansiToUtf8(ansi);
  FUZZ_CHECK(isStrictUtf8(utf8));
  bool nonAscii = false;
  for (char c : utf8)
    nonAscii = nonAscii || static_cast<unsigned char>(c) >= 0x80;
  FUZZ_CHECK(looksLikeUtf8(Bytes(utf8.begin(), utf8.end())) == nonAscii);

  // Modified UTF-8 holds no zero byte and no four-byte form.
  std::string modified = ansiToModifiedUtf8(ansi);
  for (char c : modified)
    FUZZ_CHECK(c != '\0' && (static_cast<unsigned char>(c) & 0xF8) != 0xF0);

  // Whatever strict UTF-8 with a character beyond ASCII is, is taken as UTF-8.
  bool looks = looksLikeUtf8(Bytes(data, data + size));
  bool inputNonAscii = false;
  for (size_t i = 0; i < size; ++i)
    inputNonAscii = inputNonAscii || data[i] >= 0x80;
  if (isStrictUtf8(ansi) && inputNonAscii)
    FUZZ_CHECK(looks);
  if (!inputNonAscii)
    FUZZ_CHECK(!looks);
  return 0;
}
