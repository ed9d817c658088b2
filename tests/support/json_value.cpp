/*
 * Parses JSON text into a tree of JsonValue by recursive descent. One position, at_, moves forward
 * through the text; each parsing step leaves it just behind what it consumed, and a step that
 * fails records a reason and returns false, which its callers pass up. parseJson copies the tree
 * out only after the whole text has been accepted.
 */
#include "tests/support/json_value.h"

#include <stdlib.h>

namespace {

// Holds the text by reference, so the string must outlive the parser. An instance serves one
// parse, since at_ and error_ are never reset.
class Parser {
 public:
  explicit Parser(const std::string& text) : text_(text) {}

  bool parseDocument(JsonValue* value) {
    if (!parseValue(value))
      return false;
    skipSpace();
    return at_ == text_.size() || fail("text after the value");
  }

  // The position is the zero-based byte offset where parsing stopped, which can lie behind the
  // character at fault.
  std::string error() const { return error_ + " at " + std::to_string(at_); }

 private:
  bool fail(const char* why) {
    error_ = why;
    return false;
  }

  void skipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                  text_[at_] == '\r' || text_[at_] == '\t'))
      ++at_;
  }

  bool literal(const char* word) {
    std::string w(word);
    // Compares only the word's length: for "nullx" this succeeds and the caller then trips over
    // the "x".
    if (text_.compare(at_, w.size(), w) != 0)
      return fail("unknown word");
    at_ += w.size();
    return true;
  }

  // Each byte after the first carries six bits: 0x20AC becomes E2 82 AC.
  void appendUtf8(unsigned code, std::string* out) {
    if (code < 0x80) {
      *out += static_cast<char>(code);
    } else if (code < 0x800) {
      *out += static_cast<char>(0xC0 | (code >> 6));
      *out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      *out += static_cast<char>(0xE0 | (code >> 12));
      *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      *out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      *out += static_cast<char>(0xF0 | (code >> 18));
      *out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      *out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  bool hex4(unsigned* code) {
    if (at_ + 4 > text_.size())
      return fail("short \\u escape");
    *code = static_cast<unsigned>(strtoul(text_.substr(at_, 4).c_str(), nullptr, 16));
    at_ += 4;
    return true;
  }

  // Expects at_ on the opening quote and appends to `out` without clearing it, so the caller
  // passes an empty string.
  bool parseString(std::string* out) {
    ++at_;  // the opening quote
    while (at_ < text_.size()) {
      char c = text_[at_++];
      if (c == '"')
        return true;
      // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and be
      // refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20)
        return fail("control character in a string");
      if (c != '\\') {
        *out += c;
        continue;
      }
      if (at_ >= text_.size())
        break;
      char e = text_[at_++];
      // The two strings are parallel: the letter at an index in `simple` stands for the character
      // at the same index in `meaning`, so 'n' at 5 gives a line feed.
      const char* simple = "\"\\/bfnrt";
      const char* meaning = "\"\\/\b\f\n\r\t";
      bool found = false;
      for (int i = 0; simple[i]; ++i) {
        if (e == simple[i]) {
          *out += meaning[i];
          found = true;
        }
      }
      if (found)
        continue;
      if (e != 'u')
        return fail("unknown escape");
      unsigned code;
      if (!hex4(&code))
        return false;
      if (code >= 0xD800 && code < 0xDC00 && text_.compare(at_, 2, "\\u") == 0) {
        at_ += 2;
        unsigned low;
        if (!hex4(&low))
          return false;
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      }
      appendUtf8(code, out);
    }
    return fail("unterminated string");
  }

  // Fills a value that is still in its default state: only the type and the field that belongs to
  // it are set, and null sets nothing.
  bool parseValue(JsonValue* value) {
    skipSpace();
    if (at_ >= text_.size())
      return fail("no value");
    char c = text_[at_];
    if (c == '{') {
      value->type = JsonValue::kObject;
      ++at_;
      skipSpace();
      // The empty object is settled before the loop, so inside it a name must follow every comma
      // and {"a":1,} fails.
      if (at_ < text_.size() && text_[at_] == '}')
        return ++at_, true;
      for (;;) {
        skipSpace();
        std::string name;
        // A failure inside the name is reported as "no member name" too, since this fail()
        // replaces parseString's reason.
        if (at_ >= text_.size() || text_[at_] != '"' || !parseString(&name))
          return fail("no member name");
        skipSpace();
        if (at_ >= text_.size() || text_[at_++] != ':')
          return fail("no colon");
        if (!parseValue(&value->members[name]))
          return false;
        skipSpace();
        if (at_ < text_.size() && text_[at_] == ',') {
          ++at_;
          continue;
        }
        if (at_ < text_.size() && text_[at_] == '}')
          return ++at_, true;
        return fail("no comma or closing brace");
      }
    }
    if (c == '[') {
      value->type = JsonValue::kArray;
      ++at_;
      skipSpace();
      if (at_ < text_.size() && text_[at_] == ']')
        return ++at_, true;
      for (;;) {
        value->items.emplace_back();
        // The pointer to the new element stays valid during the recursion, which grows only that
        // element's own lists.
        if (!parseValue(&value->items.back()))
          return false;
        skipSpace();
        if (at_ < text_.size() && text_[at_] == ',') {
          ++at_;
          continue;
        }
        if (at_ < text_.size() && text_[at_] == ']')
          return ++at_, true;
        return fail("no comma or closing bracket");
      }
    }
    if (c == '"') {
      value->type = JsonValue::kString;
      return parseString(&value->string);
    }
    if (c == 't' || c == 'f') {
      value->type = JsonValue::kBoolean;
      value->boolean = c == 't';
      return literal(c == 't' ? "true" : "false");
    }
    if (c == 'n')
      return literal("null");
    value->type = JsonValue::kNumber;
    char* end = nullptr;
    // strtod finds the number's end itself; an end equal to the start means that nothing was
    // converted, which also catches any stray character that begins no value.
    value->number = strtod(text_.c_str() + at_, &end);
    if (end == text_.c_str() + at_)
      return fail("no number");
    at_ = static_cast<size_t>(end - text_.c_str());
    return true;
  }

  const std::string& text_;
  size_t at_ = 0;
  std::string error_;
};

}  // namespace

const JsonValue& JsonValue::operator[](const std::string& name) const {
  // A shared null value lets lookups be chained, as in report["a"]["b"], when "a" is missing, and
  // being static it outlives the returned reference.
  static const JsonValue none;
  auto found = members.find(name);
  return found == members.end() ? none : found->second;
}

// Items of another type are not skipped: they contribute their empty `string`, so positions match
// those in `items`.
std::vector<std::string> JsonValue::strings() const {
  std::vector<std::string> out;
  for (const JsonValue& item : items)
    out.push_back(item.string);
  return out;
}

bool parseJson(const std::string& text, JsonValue* value, std::string* error) {
  Parser parser(text);
  // Parsing into a local keeps the caller's value unchanged when the text is refused.
  JsonValue parsed;
  if (!parser.parseDocument(&parsed)) {
    *error = parser.error();
    return false;
  }
  *value = parsed;
  return true;
}
