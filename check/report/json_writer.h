#ifndef PELLWORTH_CHECK_JSON_WRITER_H_
#define PELLWORTH_CHECK_JSON_WRITER_H_

#include <string>
#include <vector>

// Writes one JSON value into a string, indented. Strings are given in UTF-8
// and escaped as JSON asks; the caller opens and closes in order.
class JsonWriter {
 public:
  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  // The next member's name inside an object.
  void key(const std::string& name);

  void string(const std::string& utf8);
  void boolean(bool value);
  void number(long long value);
  void null();
  // A string, or null when `present` is false.
  void stringOrNull(const std::string& utf8, bool present);
  void stringArray(const std::vector<std::string>& items);

  const std::string& text() const { return out_; }

 private:
  void beforeValue();
  void newLine();
  void quoted(const std::string& utf8);

  std::string out_;
  std::vector<bool> hasItems_;  // one per open object or array
  bool afterKey_ = false;
};

#endif  // PELLWORTH_CHECK_JSON_WRITER_H_
