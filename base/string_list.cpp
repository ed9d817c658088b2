/*
 * Holds its strings in one raw heap block, of which only the first count_ places are constructed.
 * Elements are therefore made with placement new and destroyed by explicit destructor calls, apart
 * from freeing the block. Every append ends in the overload that takes an AnsiString&&, which
 * calls grow() before it constructs the element.
 */
#include "base/string_list.h"

#include <new>

#include "base/platform.h"

StringList::~StringList() {
  clear();
}

StringList::StringList(StringList&& other) noexcept
    : items_(other.items_), count_(other.count_), capacity_(other.capacity_) {
  other.items_ = nullptr;
  other.count_ = 0;
  other.capacity_ = 0;
}

StringList& StringList::operator=(StringList&& other) noexcept {
  if (this != &other) {
    clear();
    items_ = other.items_;
    count_ = other.count_;
    capacity_ = other.capacity_;
    other.items_ = nullptr;
    other.count_ = 0;
    other.capacity_ = 0;
  }
  return *this;
}

bool StringList::grow() {
  if (count_ < capacity_)
    return true;
  int capacity = capacity_ ? capacity_ * 2 : 8;
  if (capacity < capacity_)
    return false;
  // The new block is obtained before the old one is touched, so a failure leaves the list as it
  // was. Capacities run 8, 16, 32 and so on.
  void* block = allocateMemory(sizeof(AnsiString) * static_cast<size_t>(capacity));
  if (!block)
    return false;
  AnsiString* items = static_cast<AnsiString*>(block);
  for (int i = 0; i < count_; ++i) {
    new (&items[i]) AnsiString(static_cast<AnsiString&&>(items_[i]));
    items_[i].~AnsiString();
  }
  freeMemory(items_);
  items_ = items;
  capacity_ = capacity;
  return true;
}

bool StringList::append(const char* text) {
  return append(text, text ? textLength(text) : 0);
}

bool StringList::append(const char* text, int length) {
  AnsiString item;
  if (!item.assign(text, length))
    return false;
  return append(static_cast<AnsiString&&>(item));
}

bool StringList::append(AnsiString&& text) {
  if (!grow())
    return false;
  new (&items_[count_]) AnsiString(static_cast<AnsiString&&>(text));
  ++count_;
  return true;
}

void StringList::removeAt(int index) {
  if (index < 0 || index >= count_)
    return;
  // Each follower moves down one place. Removing index 1 of 4 moves 2 to 1 and 3 to 2, then
  // destroys the emptied place 3.
  for (int i = index; i + 1 < count_; ++i)
    items_[i] = static_cast<AnsiString&&>(items_[i + 1]);
  --count_;
  items_[count_].~AnsiString();
}

void StringList::clear() {
  for (int i = 0; i < count_; ++i)
    items_[i].~AnsiString();
  freeMemory(items_);
  items_ = nullptr;
  count_ = 0;
  capacity_ = 0;
}

int StringList::find(const char* text) const {
  for (int i = 0; i < count_; ++i) {
    if (compareText(items_[i].c_str(), text) == 0)
      return i;
  }
  return -1;
}
