#ifndef PELLWORTH_TESTS_SUPPORT_STRING_ITEMS_H_
#define PELLWORTH_TESTS_SUPPORT_STRING_ITEMS_H_

#include <string>
#include <vector>

#include "base/string_list.h"

// The elements of a list, each of its full length, for comparing in tests.
inline std::vector<std::string> itemsOf(const StringList& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.count(); ++i)
    items.push_back(std::string(list.at(i).c_str(), list.at(i).length()));
  return items;
}

#endif  // PELLWORTH_TESTS_SUPPORT_STRING_ITEMS_H_
