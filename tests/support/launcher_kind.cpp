#include "tests/support/launcher_kind.h"

#include "tests/support/temp_folder.h"

namespace {

unsigned readLe(const std::string& bytes, size_t at, int count) {
  unsigned value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

bool isConsoleProgram(const std::string& exePath) {
  std::string bytes = readFile(exePath);
  if (bytes.size() < 64 || bytes.compare(0, 2, "MZ") != 0)
    return false;
  // The subsystem lies 68 bytes into the optional header, after the four
  // bytes of the signature and the 20 of the file header.
  size_t subsystem = readLe(bytes, 0x3C, 4) + 4 + 20 + 68;
  return subsystem + 2 <= bytes.size() && readLe(bytes, subsystem, 2) == 3;
}

std::string consoleLine(const std::string& boxText) {
  if (boxText.empty() || boxText.back() == '\n')
    return boxText;
  return boxText + "\n";
}

std::vector<std::string> toldFor(bool console, const std::vector<std::string>& boxTexts) {
  if (!console)
    return boxTexts;
  std::vector<std::string> lines;
  for (const std::string& text : boxTexts)
    lines.push_back(consoleLine(text));
  return lines;
}
