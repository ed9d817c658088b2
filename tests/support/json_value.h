#ifndef PELLWORTH_TESTS_SUPPORT_JSON_VALUE_H_
#define PELLWORTH_TESTS_SUPPORT_JSON_VALUE_H_

#include <map>
#include <string>
#include <vector>

// A parsed JSON value, enough for reading pellworth-check's reports.
struct JsonValue {
  enum Type { kNull, kBoolean, kNumber, kString, kArray, kObject };
  Type type = kNull;
  bool boolean = false;
  double number = 0;
  std::string string;  // UTF-8
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> members;

  // The member of that name; a null value when there is none.
  const JsonValue& operator[](const std::string& name) const;
  bool isNull() const { return type == kNull; }
  // The strings of an array.
  std::vector<std::string> strings() const;
};

// False with `error` (and the position) for text that is no single JSON value.
bool parseJson(const std::string& text, JsonValue* value, std::string* error);

#endif  // PELLWORTH_TESTS_SUPPORT_JSON_VALUE_H_
