/*
 * Writes and reads lines made of a key, a space and the value in hexadecimal. Keys are written as
 * they are, so a key must contain neither a space nor a line feed.
 */
#include "tests/support/record_lines.h"

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

int digitValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return 0;
}

}  // namespace

std::string recordLine(const std::string& key, const std::string& value) {
  std::string line = key + " ";
  // Unsigned, so that a byte such as 0xE9 gives the indexes 14 and 9 rather than negative ones.
  for (unsigned char c : value) {
    line += kHexDigits[c >> 4];
    line += kHexDigits[c & 0xF];
  }
  return line + "\n";
}

std::vector<Record> readRecords(const std::string& content) {
  std::vector<Record> records;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    std::string line = content.substr(start, end == std::string::npos ? end : end - start);
    if (!line.empty()) {
      size_t space = line.find(' ');
      std::string value;
      // A line without a space starts at its end and yields no bytes. An unpaired last digit is
      // dropped: "key 686" gives "h".
      for (size_t i = space == std::string::npos ? line.size() : space + 1; i + 1 < line.size();
           i += 2)
        value += static_cast<char>(digitValue(line[i]) * 16 + digitValue(line[i + 1]));
      records.emplace_back(line.substr(0, space), value);
    }
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  return records;
}
