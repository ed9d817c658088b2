// The check tool's JSON writer, driven by a program of calls read from the
// input: whatever it is given, the text it writes parses as JSON, and every
// string comes back as it was given.
#include <stdlib.h>

#include <string>
#include <vector>

#include "check/json_writer.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A strict parser of the JSON text, which gathers its strings (keys among
// them) in order. Not instrumented for coverage: it is the judge, and its
// comparisons would only steer the fuzzer and slow it down.
#define NOT_COVERED __attribute__((no_sanitize("coverage")))

class JsonReader {
 public:
  explicit JsonReader(const std::string& text) : text_(text) {}

  NOT_COVERED bool document(std::vector<std::string>* strings) {
    strings_ = strings;
    space();
    if (!value())
      return false;
    space();
    return at_ == text_.size();
  }

 private:
  NOT_COVERED void space() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
      ++at_;
  }
  NOT_COVERED bool literal(const char* word) {
    std::string w(word);
    if (text_.compare(at_, w.size(), w) != 0)
      return false;
    at_ += w.size();
    return true;
  }
  NOT_COVERED bool value() {
    if (at_ >= text_.size())
      return false;
    char c = text_[at_];
    if (c == '{' || c == '[') {
      char close = c == '{' ? '}' : ']';
      ++at_;
      space();
      if (at_ < text_.size() && text_[at_] == close)
        return ++at_, true;
      for (;;) {
        space();
        if (c == '{') {
          if (!string())
            return false;
          space();
          if (at_ >= text_.size() || text_[at_++] != ':')
            return false;
          space();
        }
        if (!value())
          return false;
        space();
        if (at_ >= text_.size())
          return false;
        char next = text_[at_++];
        if (next == close)
          return true;
        if (next != ',')
          return false;
      }
    }
    if (c == '"')
      return string();
    if (c == 't')
      return literal("true");
    if (c == 'f')
      return literal("false");
    if (c == 'n')
      return literal("null");
    return number();
  }
  NOT_COVERED bool number() {
    size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-')
      ++at_;
    if (at_ >= text_.size() || text_[at_] < '0' || text_[at_] > '9')
      return false;
    if (text_[at_] == '0')
      ++at_;
    else
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
        ++at_;
    return at_ > start;
  }
  NOT_COVERED bool string() {
    if (at_ >= text_.size() || text_[at_] != '"')
      return false;
    ++at_;
    std::string value;
    while (at_ < text_.size()) {
      unsigned char c = static_cast<unsigned char>(text_[at_++]);
      if (c == '"') {
        strings_->push_back(value);
        return true;
      }
      if (c < 0x20)
        return false;
      if (c != '\\') {
        value += static_cast<char>(c);
        continue;
      }
      if (at_ >= text_.size())
        return false;
      char e = text_[at_++];
      switch (e) {
        case '"': value += '"'; break;
        case '\\': value += '\\'; break;
        case '/': value += '/'; break;
        case 'b': value += '\b'; break;
        case 'f': value += '\f'; break;
        case 'n': value += '\n'; break;
        case 'r': value += '\r'; break;
        case 't': value += '\t'; break;
        case 'u': {
          if (at_ + 4 > text_.size())
            return false;
          unsigned long unit = strtoul(text_.substr(at_, 4).c_str(), nullptr, 16);
          at_ += 4;
          // The writer escapes only control characters this way.
          if (unit >= 0x80)
            return false;
          value += static_cast<char>(unit);
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }

  const std::string& text_;
  size_t at_ = 0;
  std::vector<std::string>* strings_ = nullptr;
};

const size_t kDeepest = 8;

// Strings are given to the writer in UTF-8: the bytes themselves where they
// are UTF-8 already, otherwise each byte as the character of that number
// (the text target tests the conversions of the writers' ANSI text).
std::string utf8Of(const std::string& bytes) {
  if (isStrictUtf8(bytes))
    return bytes;
  std::string utf8;
  for (char c : bytes) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | (b >> 6));
      utf8 += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return utf8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  JsonWriter json;
  std::vector<std::string> written;
  // What is open: true for an object (whose members need a key), false for an array.
  std::vector<bool> open;
  bool done = false;
  json.beginObject();
  open.push_back(true);
  while (!input.empty() && !done) {
    uint8_t op = input.byte();
    bool inObject = open.back();
    if (inObject) {
      std::string name = utf8Of(input.text('\x01'));
      json.key(name);
      written.push_back(name);
    }
    // A report nests a few levels deep; deeper programs only cost time, as
    // each level indents every line below it.
    if (op % 9 <= 1 && open.size() >= kDeepest)
      op = 6;
    switch (op % 9) {
      case 0:
        json.beginObject();
        open.push_back(true);
        break;
      case 1:
        json.beginArray();
        open.push_back(false);
        break;
      case 2:
      case 3: {
        std::string utf8 = utf8Of(input.text('\x01'));
        if (op % 9 == 3)
          json.stringOrNull(utf8, true);
        else
          json.string(utf8);
        written.push_back(utf8);
        break;
      }
      case 4:
        json.boolean(input.byte() & 1);
        break;
      case 5:
        json.number(static_cast<long long>(static_cast<int64_t>(
            (static_cast<uint64_t>(input.u32()) << 32) | input.u32())));
        break;
      case 6:
        json.null();
        break;
      case 7: {
        std::vector<std::string> items;
        for (int n = input.byte() % 4; n > 0; --n)
          items.push_back(utf8Of(input.text('\x01')));
        json.stringArray(items);
        written.insert(written.end(), items.begin(), items.end());
        break;
      }
      case 8: {
        // Closes what is open; an object opened as a member's value first
        // needs a value of its own, which an empty one is.
        json.stringOrNull(std::string(), false);
        if (open.size() > 1) {
          if (open.back())
            json.endObject();
          else
            json.endArray();
          open.pop_back();
        } else {
          done = true;
        }
        break;
      }
    }
  }
  while (!open.empty()) {
    if (open.back())
      json.endObject();
    else
      json.endArray();
    open.pop_back();
  }
  std::vector<std::string> read;
  FUZZ_CHECK(JsonReader(json.text()).document(&read));
  FUZZ_CHECK(read == written);
  return 0;
}
