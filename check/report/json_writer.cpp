#include "check/report/json_writer.h"

#include <stdio.h>

void JsonWriter::newLine() {
  out_ += '\n';
  out_.append(2 * hasItems_.size(), ' ');
}

void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (hasItems_.empty())
    return;
  if (hasItems_.back())
    out_ += ',';
  hasItems_.back() = true;
  newLine();
}

void JsonWriter::beginObject() {
  beforeValue();
  out_ += '{';
  hasItems_.push_back(false);
}

void JsonWriter::endObject() {
  bool items = hasItems_.back();
  hasItems_.pop_back();
  if (items)
    newLine();
  out_ += '}';
}

void JsonWriter::beginArray() {
  beforeValue();
  out_ += '[';
  hasItems_.push_back(false);
}

void JsonWriter::endArray() {
  bool items = hasItems_.back();
  hasItems_.pop_back();
  if (items)
    newLine();
  out_ += ']';
}

void JsonWriter::key(const std::string& name) {
  beforeValue();
  quoted(name);
  out_ += ": ";
  afterKey_ = true;
}

void JsonWriter::string(const std::string& utf8) {
  beforeValue();
  quoted(utf8);
}

void JsonWriter::quoted(const std::string& utf8) {
  out_ += '"';
  for (char c : utf8) {
    unsigned char byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default:
        if (byte < 0x20) {
          char escape[8];
          snprintf(escape, sizeof(escape), "\\u%04x", byte);
          out_ += escape;
        } else {
          out_ += c;
        }
    }
  }
  out_ += '"';
}

void JsonWriter::boolean(bool value) {
  beforeValue();
  out_ += value ? "true" : "false";
}

void JsonWriter::number(long long value) {
  beforeValue();
  out_ += std::to_string(value);
}

void JsonWriter::null() {
  beforeValue();
  out_ += "null";
}

void JsonWriter::stringOrNull(const std::string& utf8, bool present) {
  if (present)
    string(utf8);
  else
    null();
}

void JsonWriter::stringArray(const std::vector<std::string>& items) {
  beginArray();
  for (const std::string& item : items)
    string(item);
  endArray();
}
