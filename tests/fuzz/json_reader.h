/*
 * Recursive descent over one text with a single cursor, which only moves forward. The entry point
 * skips leading space, reads one value and then requires the end of the text; the value reader
 * picks a branch by its first character and calls itself for nested ones. The first mismatch
 * returns false through all the callers, leaving the cursor and the gathered strings partway, so a
 * reader serves for one pass.
 */
#ifndef PELLWORTH_TESTS_FUZZ_JSON_READER_H_
#define PELLWORTH_TESTS_FUZZ_JSON_READER_H_

#include <stdlib.h>

#include <string>
#include <vector>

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
    // A text that ends inside the word compares unequal, as compare() stops at its end.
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
      // The empty form is taken here because the loop wants a value after each comma: in [1,] the
      // bracket reaches number(), which fails.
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
    // A leading zero stands alone: 01 stops after the 0, and the caller fails on the 1. A fraction
    // or an exponent is left unread in the same way.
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
      // Unsigned, so that UTF-8 bytes from 0x80 up don't turn negative and fail the control
      // character test below.
      unsigned char c = static_cast<unsigned char>(text_[at_++]);
      if (c == '"') {
        // Added at the closing quote, so a key comes before its value: {"a":["b"]} gives a, then
        // b.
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

  // Not a copy: the text must outlive the call of document().
  const std::string& text_;
  size_t at_ = 0;
  std::vector<std::string>* strings_ = nullptr;
};

#endif  // PELLWORTH_TESTS_FUZZ_JSON_READER_H_
