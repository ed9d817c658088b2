// The tools' reader of the settings file, on the input as a settings file.
// Beyond no crash: a value read holds no line end and no NUL and is never
// longer than the file; letter case and blanks around the asked names do
// not change what is read; a plain key written once in a section of its own
// after the input is found with its value; and text of ASCII alone reads
// the same after a UTF-8 or UTF-16 byte order mark (each encoding of it).
#include <string.h>

#include <string>

#include "config/settings_text.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct Name {
  const char* section;
  const char* key;
  const char* shouted;  // "SECTION\tKEY" in other letter case, with blanks
  const char* shoutedKey;
};
const Name kNames[] = {
    {"Class Path", "Class Path", " CLASS path\t", "class PATH "},
    {"Java Runtime Environment", "Virtual Machine Parameters", "java RUNTIME environment",
     "\tvirtual MACHINE parameters"},
    {"Java Runtime Environment", "Main Class", "JAVA runtime ENVIRONMENT ", " main CLASS"},
    {"Java Runtime Environment", "Minimum Version", "java runtime environment", "MINIMUM VERSION"},
    {"Display", "Splash Screen", "DISPLAY", "splash SCREEN"},
};

std::string read(const std::string& file, const char* section, const char* key) {
  AnsiString value;
  FUZZ_CHECK(readSettingText(reinterpret_cast<const unsigned char*>(file.data()), file.size(),
                             section, key, &value));
  return std::string(value.c_str(), value.length());
}

std::string utf16(const std::string& ascii, bool little) {
  std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
  for (char c : ascii)
    out += little ? std::string{c, '\0'} : std::string{'\0', c};
  return out;
}

bool holdsNoCase(const std::string& text, const char* word) {
  std::string lower;
  for (char c : text)
    lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  return lower.find(word) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  // Only text that no byte order mark begins reads as ANSI.
  bool ansi = file.compare(0, 3, "\xEF\xBB\xBF") != 0 && file.compare(0, 2, "\xFF\xFE") != 0 &&
              file.compare(0, 2, "\xFE\xFF") != 0;
  bool ascii = ansi;
  for (char c : file)
    ascii = ascii && static_cast<unsigned char>(c) < 0x80;

  for (const Name& name : kNames) {
    std::string value = read(file, name.section, name.key);
    FUZZ_CHECK(value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
    FUZZ_CHECK(value.size() <= size);
    FUZZ_CHECK(read(file, name.shouted, name.shoutedKey) == value);
    if (ascii) {
      FUZZ_CHECK(read("\xEF\xBB\xBF" + file, name.section, name.key) == value);
      FUZZ_CHECK(read(utf16(file, true), name.section, name.key) == value);
      FUZZ_CHECK(read(utf16(file, false), name.section, name.key) == value);
    }
  }

  // A key of its own, in a section that the input does not name.
  if (ansi && !holdsNoCase(file, "pellworth fuzz")) {
    std::string value;
    for (char c : file) {
      if (c > ' ' && c < 0x7F && c != '"' && c != '\'')
        value += c;
    }
    std::string added = file + "\n[Pellworth Fuzz]\nFuzz Key = " + value + "\n";
    FUZZ_CHECK(read(added, "pellworth fuzz", "FUZZ KEY") == value);
  }
  return 0;
}
