#include "check/formats/jar_manifest.h"

namespace {

bool sameName(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z')
      x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z')
      y = static_cast<char>(y - 'A' + 'a');
    if (x != y)
      return false;
  }
  return i == a.size() && !b[i];
}

// 1 to 70 letters, digits, '-' and '_', as java.util.jar takes them.
bool isAttributeName(const std::string& name) {
  if (name.empty() || name.size() > 70)
    return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
          c == '-' || c == '_'))
      return false;
  }
  return true;
}

}  // namespace

const std::string* JarManifest::attribute(const char* name) const {
  for (const auto& attribute : attributes) {
    if (sameName(attribute.first, name))
      return &attribute.second;
  }
  return nullptr;
}

bool readJarManifest(const Bytes& bytes, JarManifest* manifest, std::string* error) {
  manifest->attributes.clear();
  // The main section's lines, continuations joined.
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = at;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
      ++end;
    std::string line(bytes.begin() + static_cast<ptrdiff_t>(at),
                     bytes.begin() + static_cast<ptrdiff_t>(end));
    at = end;
    if (at < bytes.size() && bytes[at] == '\r')
      ++at;
    if (end < bytes.size() && bytes[end] == '\r' && at < bytes.size() && bytes[at] == '\n')
      ++at;
    else if (end < bytes.size() && bytes[end] == '\n')
      ++at;
    if (line.empty())
      break;
    if (line[0] == ' ' && !lines.empty())
      lines.back().append(line, 1, std::string::npos);
    else
      lines.push_back(line);
  }
  for (const std::string& line : lines) {
    size_t colon = line.find(": ");
    if (colon == std::string::npos || !isAttributeName(line.substr(0, colon))) {
      *error = "invalid manifest line: " + line.substr(0, 72);
      manifest->attributes.clear();
      return false;
    }
    manifest->attributes.emplace_back(line.substr(0, colon), line.substr(colon + 2));
  }
  return true;
}

std::vector<std::string> manifestWords(const std::string& value) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < value.size()) {
    size_t end = value.find(' ', at);
    if (end == std::string::npos)
      end = value.size();
    if (end > at)
      words.push_back(value.substr(at, end - at));
    at = end + 1;
  }
  return words;
}
