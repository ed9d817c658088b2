#ifndef PELLWORTH_BASE_STRING_LIST_H_
#define PELLWORTH_BASE_STRING_LIST_H_

#include "base/ansi_string.h"

// An ordered, growable list of ANSI strings; the elements are freed with it.
class StringList {
 public:
  StringList() = default;
  ~StringList();

  StringList(StringList&& other) noexcept;
  StringList& operator=(StringList&& other) noexcept;
  StringList(const StringList&) = delete;
  StringList& operator=(const StringList&) = delete;

  // False when memory cannot be had; the list is then unchanged.
  bool append(const char* text);
  bool append(const char* text, int length);
  bool append(AnsiString&& text);
  void removeAt(int index);
  void clear();

  int count() const { return count_; }
  bool empty() const { return count_ == 0; }
  const AnsiString& at(int index) const { return items_[index]; }
  AnsiString& at(int index) { return items_[index]; }
  // Index of the first element that equals `text` as a whole (lstrcmpA), or -1.
  int find(const char* text) const;

 private:
  bool grow();

  AnsiString* items_ = nullptr;
  int count_ = 0;
  int capacity_ = 0;
};

#endif  // PELLWORTH_BASE_STRING_LIST_H_
