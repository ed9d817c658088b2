#include "check/checks/module_names.h"

namespace {

bool isLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool startsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

}  // namespace

std::string automaticModuleName(const std::string& jarFileName) {
  std::string name = jarFileName;
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".jar") == 0)
    name.resize(name.size() - 4);
  // The version: from the first "-" that digits and then "." or the end follow.
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    size_t digits = i + 1;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9')
      ++digits;
    if (name[i] == '-' && digits > i + 1 && (digits == name.size() || name[digits] == '.')) {
      name.resize(i);
      break;
    }
  }
  std::string result;
  for (char c : name) {
    if (isLetterOrDigit(c))
      result += c;
    else if (!result.empty() && result.back() != '.')
      result += '.';
  }
  while (!result.empty() && result.back() == '.')
    result.pop_back();
  return result;
}

bool releaseModules(const std::string& content, std::vector<std::string>* modules) {
  modules->clear();
  size_t at = 0;
  while (at < content.size()) {
    size_t end = content.find_first_of("\r\n", at);
    if (end == std::string::npos)
      end = content.size();
    std::string line = content.substr(at, end - at);
    at = end + 1;
    if (!startsWith(line, "MODULES="))
      continue;
    std::string value = line.substr(8);
    if (value.size() >= 2 && value[0] == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    for (size_t start = 0; start < value.size();) {
      size_t space = value.find(' ', start);
      if (space == std::string::npos)
        space = value.size();
      if (space > start)
        modules->push_back(value.substr(start, space - start));
      start = space + 1;
    }
    return true;
  }
  return false;
}

std::vector<NamedModule> modulesNamedBy(const std::vector<std::string>& vmOptions) {
  std::vector<NamedModule> named;
  for (const std::string& option : vmOptions) {
    std::string list;
    if (startsWith(option, "--add-modules=") || startsWith(option, "--limit-modules="))
      list = option.substr(option.find('=') + 1);
    else if (startsWith(option, "-Djdk.module.main="))
      list = option.substr(option.find('=') + 1);
    else
      continue;
    for (size_t start = 0; start <= list.size();) {
      size_t comma = list.find(',', start);
      if (comma == std::string::npos)
        comma = list.size();
      std::string name = list.substr(start, comma - start);
      if (!name.empty() && name != "ALL-SYSTEM" && name != "ALL-MODULE-PATH" &&
          name != "ALL-DEFAULT")
        named.push_back({name, option});
      start = comma + 1;
    }
  }
  return named;
}
