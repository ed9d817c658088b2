/*
 * Turns the text of the event log into a list of events and answers queries on it. The constructor
 * does the splitting, once; the later queries scan the resulting list and hand out copies. An
 * event's rest keeps its escapes until a query has cut out the piece it wants, so an escaped space
 * or line feed in a value can't be taken for a separator.
 */
#include "tests/support/jvm_double_log.h"

#include <cstdlib>

#include "tests/support/temp_folder.h"

namespace {

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// "<index> <text>": the text after the first space.
std::string afterIndex(const std::string& rest) {
  size_t space = rest.find(' ');
  return space == std::string::npos ? std::string() : rest.substr(space + 1);
}

}  // namespace

// A backslash that doesn't start a complete \xNN passes through unchanged, so malformed or cut-off
// input loses nothing. For example, the characters a\x20b become "a b", while a\x2 stays as it is.
std::string unescapeDoubleText(const std::string& text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 4 <= text.size() && text[i + 1] == 'x' &&
        isHexDigit(text[i + 2]) && isHexDigit(text[i + 3])) {
      bytes += static_cast<char>(std::strtol(text.substr(i + 2, 2).c_str(), nullptr, 16));
      // Three here and one from the loop step over the four characters of the escape.
      i += 3;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

std::string JvmDoubleEvent::text() const {
  return unescapeDoubleText(rest);
}

// The first word that starts with the key wins, and its value is decoded only after the cut. With
// the rest a=1 b=x\x20y, field("b") gives "x y".
std::string JvmDoubleEvent::field(const std::string& key) const {
  std::string prefix = key + "=";
  size_t start = 0;
  // The bound includes size(): a rest that ends in a space leads to one last, empty word, which
  // substr accepts at that position.
  while (start <= rest.size()) {
    size_t end = rest.find(' ', start);
    std::string word = rest.substr(start, end == std::string::npos ? end : end - start);
    if (word.compare(0, prefix.size(), prefix) == 0)
      return unescapeDoubleText(word.substr(prefix.size()));
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  return std::string();
}

// Tells a key with an empty value from an absent one, which field() can't. The key must open the
// rest or follow a space, so asking for "id" doesn't match "pid=3".
bool JvmDoubleEvent::hasField(const std::string& key) const {
  std::string prefix = key + "=";
  return rest.compare(0, prefix.size(), prefix) == 0 || rest.find(" " + prefix) != std::string::npos;
}

// Accepts both line endings, skips blank lines and keeps a last line that has no line feed.
// "option 0 -Xmx64m" becomes the name "option" and the rest "0 -Xmx64m"; a line without a space is
// all name.
JvmDoubleLog::JvmDoubleLog(const std::string& content) : content_(content) {
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    std::string line = content.substr(start, end == std::string::npos ? end : end - start);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (!line.empty()) {
      size_t space = line.find(' ');
      JvmDoubleEvent event;
      event.name = line.substr(0, space);
      if (space != std::string::npos)
        event.rest = line.substr(space + 1);
      events_.push_back(event);
    }
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
}

JvmDoubleLog JvmDoubleLog::fromFile(const std::string& path) {
  return JvmDoubleLog(readFile(path));
}

std::vector<std::string> JvmDoubleLog::names() const {
  std::vector<std::string> names;
  for (const JvmDoubleEvent& event : events_)
    names.push_back(event.name);
  return names;
}

std::vector<JvmDoubleEvent> JvmDoubleLog::all(const std::string& name) const {
  std::vector<JvmDoubleEvent> found;
  for (const JvmDoubleEvent& event : events_) {
    if (event.name == name)
      found.push_back(event);
  }
  return found;
}

JvmDoubleEvent JvmDoubleLog::first(const std::string& name) const {
  int index = indexOf(name);
  return index < 0 ? JvmDoubleEvent() : events_[static_cast<size_t>(index)];
}

int JvmDoubleLog::count(const std::string& name) const {
  return static_cast<int>(all(name).size());
}

int JvmDoubleLog::indexOf(const std::string& name) const {
  for (size_t i = 0; i < events_.size(); ++i) {
    if (events_[i].name == name)
      return static_cast<int>(i);
  }
  return -1;
}

// The rest "0 -Da=b extraInfo=null" loses its index, then everything from the last " extraInfo=",
// leaving "-Da=b". Without that marker, rfind gives npos and substr keeps the whole text.
std::vector<std::string> JvmDoubleLog::options() const {
  std::vector<std::string> options;
  for (const JvmDoubleEvent& event : all("option")) {
    std::string text = afterIndex(event.rest);
    // The double writes extraInfo last, so the last one is its own.
    size_t extra = text.rfind(" extraInfo=");
    options.push_back(unescapeDoubleText(text.substr(0, extra)));
  }
  return options;
}

std::vector<std::string> JvmDoubleLog::optionExtraInfos() const {
  std::vector<std::string> values;
  for (const JvmDoubleEvent& event : all("option")) {
    size_t extra = event.rest.rfind(" extraInfo=");
    // 11 is the length of " extraInfo=" with its leading space.
    values.push_back(extra == std::string::npos ? std::string()
                                                : event.rest.substr(extra + 11));
  }
  return values;
}

std::vector<std::string> JvmDoubleLog::arguments() const {
  std::vector<std::string> arguments;
  // Only the first space ends the index, so an argument that itself begins with spaces keeps them.
  for (const JvmDoubleEvent& event : all("arg"))
    arguments.push_back(unescapeDoubleText(afterIndex(event.rest)));
  return arguments;
}

std::vector<std::string> JvmDoubleLog::foundClassNames() const {
  std::vector<std::string> names;
  for (const JvmDoubleEvent& event : all("findclass"))
    names.push_back(event.text());
  return names;
}

std::vector<std::string> JvmDoubleLog::faults() const {
  std::vector<std::string> faults;
  for (const JvmDoubleEvent& event : all("fault"))
    faults.push_back(event.text());
  return faults;
}

// Compares against the name, a space and the decoded text, so `line` is written unescaped. This is
// a plain prefix test: "thread end" also finds "thread ended", and an empty line finds the first
// event.
int eventIndex(const JvmDoubleLog& log, const std::string& line) {
  const std::vector<JvmDoubleEvent>& events = log.events();
  for (size_t i = 0; i < events.size(); ++i) {
    if ((events[i].name + " " + events[i].text()).compare(0, line.size(), line) == 0)
      return static_cast<int>(i);
  }
  return -1;
}
