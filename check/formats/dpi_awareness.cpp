#include "check/formats/dpi_awareness.h"

#include "base/ascii.h"

namespace {

std::string trimmed(const std::string& text) {
  const char* space = " \t\r\n";
  size_t first = text.find_first_not_of(space);
  if (first == std::string::npos)
    return std::string();
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The text of the first element whose local name is `name`, whatever its
// namespace prefix, outside comments; false when there is none.
bool elementText(const std::string& xml, const std::string& name, std::string* text) {
  size_t at = 0;
  while ((at = xml.find('<', at)) != std::string::npos) {
    if (xml.compare(at, 4, "<!--") == 0) {
      size_t end = xml.find("-->", at + 4);
      if (end == std::string::npos)
        return false;
      at = end + 3;
      continue;
    }
    size_t nameEnd = xml.find_first_of(" \t\r\n/>", at + 1);
    size_t close = nameEnd == std::string::npos ? nameEnd : xml.find('>', nameEnd);
    if (close == std::string::npos)
      return false;
    std::string tag = xml.substr(at + 1, nameEnd - at - 1);
    size_t colon = tag.find(':');
    if ((colon == std::string::npos ? tag : tag.substr(colon + 1)) == name) {
      if (xml[close - 1] == '/') {
        text->clear();
        return true;
      }
      size_t end = xml.find('<', close + 1);
      if (end == std::string::npos)
        return false;
      *text = trimmed(xml.substr(close + 1, end - close - 1));
      return true;
    }
    at = close + 1;
  }
  return false;
}

// The first value of a dpiAwareness list that Windows knows.
DpiMode firstKnownAwareness(const std::string& list) {
  size_t at = 0;
  while (at <= list.size()) {
    size_t comma = list.find(',', at);
    if (comma == std::string::npos)
      comma = list.size();
    std::string value = lowerAscii(trimmed(list.substr(at, comma - at)));
    if (value == "permonitorv2")
      return DpiMode::kPerMonitorV2;
    if (value == "permonitor")
      return DpiMode::kPerMonitor;
    if (value == "system")
      return DpiMode::kSystem;
    if (value == "unaware")
      return DpiMode::kUnaware;
    at = comma + 1;
  }
  return DpiMode::kUnaware;
}

}  // namespace

DpiAwareness dpiAwarenessOfManifest(const std::string& manifest) {
  DpiAwareness result;
  result.dpiAwareFound = elementText(manifest, "dpiAware", &result.dpiAware);
  result.dpiAwarenessFound = elementText(manifest, "dpiAwareness", &result.dpiAwareness);
  // Where dpiAwareness is given, Windows 10 1607 and later ignore dpiAware.
  if (result.dpiAwarenessFound) {
    result.effective = firstKnownAwareness(result.dpiAwareness);
  } else if (result.dpiAwareFound) {
    std::string value = lowerAscii(result.dpiAware);
    if (value == "true")
      result.effective = DpiMode::kSystem;
    else if (value == "true/pm" || value == "per monitor")
      result.effective = DpiMode::kPerMonitor;
  }
  return result;
}
