/*
 * Keeps a zero-terminated text in one heap block, with its length and capacity beside it.
 * Assigning and appending get their room from reserve(), which allocates one byte beyond the
 * capacity it records, for the terminator. A null block stands for an empty string that holds no
 * memory. After an API has filled writableBuffer(), adoptLength() must bring the length up to
 * date.
 */
#include "base/ansi_string.h"

#include "base/platform.h"

AnsiString::AnsiString(const char* text) {
  assign(text);
}

AnsiString::~AnsiString() {
  freeMemory(data_);
}

AnsiString::AnsiString(AnsiString&& other) noexcept
    : data_(other.data_), length_(other.length_), capacity_(other.capacity_) {
  // The source gives up its block, so its destructor cannot free what now belongs here.
  other.data_ = nullptr;
  other.length_ = 0;
  other.capacity_ = 0;
}

AnsiString& AnsiString::operator=(AnsiString&& other) noexcept {
  if (this != &other) {
    freeMemory(data_);
    data_ = other.data_;
    length_ = other.length_;
    capacity_ = other.capacity_;
    other.data_ = nullptr;
    other.length_ = 0;
    other.capacity_ = 0;
  }
  return *this;
}

bool AnsiString::reserve(int capacity) {
  if (capacity < 0)
    return false;
  if (data_ && capacity <= capacity_)
    return true;
  // Growing by half makes repeated appends cheap: from a capacity of 100, a request for 101 gives
  // 150, while one for 400 gives 400.
  int grown = capacity_ + capacity_ / 2;
  if (grown < capacity || grown < 0)
    grown = capacity;
  char* block = static_cast<char*>(reallocateMemory(data_, static_cast<size_t>(grown) + 1));
  if (!block)
    return false;
  // A fresh block holds arbitrary bytes; the terminator makes it a valid empty text even if
  // nothing is written.
  if (!data_)
    block[0] = '\0';
  data_ = block;
  capacity_ = grown;
  return true;
}

bool AnsiString::assign(const char* text) {
  return assign(text, text ? textLength(text) : 0);
}

bool AnsiString::assign(const char* text, int length) {
  if (text >= data_ && text <= data_ + length_ && data_) {
    // Assigning part of ourselves: shift in place.
    int offset = static_cast<int>(text - data_);
    // The ranges may overlap, and offset is never negative, so copying upwards reads each byte
    // before it is overwritten.
    for (int i = 0; i < length; ++i)
      data_[i] = data_[offset + i];
    data_[length] = '\0';
    length_ = length;
    return true;
  }
  if (!reserve(length))
    return false;
  for (int i = 0; i < length; ++i)
    data_[i] = text[i];
  data_[length] = '\0';
  length_ = length;
  return true;
}

bool AnsiString::append(const char* text) {
  return append(text, text ? textLength(text) : 0);
}

bool AnsiString::append(const char* text, int length) {
  // Tested by subtraction so that the sum cannot overflow; the total plus its terminator still
  // fits an int.
  if (length < 0 || length_ > 0x7FFFFFFE - length)
    return false;
  // The source may lie inside our own buffer, which reserve() can move.
  int offset = -1;
  if (data_ && text >= data_ && text <= data_ + length_)
    offset = static_cast<int>(text - data_);
  if (!reserve(length_ + length))
    return false;
  if (offset >= 0)
    text = data_ + offset;
  for (int i = 0; i < length; ++i)
    data_[length_ + i] = text[i];
  length_ += length;
  data_[length_] = '\0';
  return true;
}

void AnsiString::truncate(int length) {
  if (length >= 0 && length < length_) {
    length_ = length;
    data_[length_] = '\0';
  }
}

void AnsiString::clear() {
  freeMemory(data_);
  data_ = nullptr;
  length_ = 0;
  capacity_ = 0;
}

char* AnsiString::writableBuffer(int capacity) {
  if (!reserve(capacity))
    return nullptr;
  return data_;
}

void AnsiString::adoptLength() {
  length_ = data_ ? textLength(data_) : 0;
}

// A null `b` compares equal to an empty string.
bool operator==(const AnsiString& a, const char* b) {
  return compareText(a.c_str(), b ? b : "") == 0;
}

char* AnsiString::release() {
  char* data = data_;
  data_ = nullptr;
  length_ = 0;
  capacity_ = 0;
  return data;
}
