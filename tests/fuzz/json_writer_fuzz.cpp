// The check tool's JSON writer, driven by a program of calls read from the
// input: whatever it is given, the text it writes parses as JSON, and every
// string comes back as it was given.
#include <stdlib.h>

#include <string>
#include <vector>

#include "check/report/json_writer.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/json_reader.h"

namespace {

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
