#include "check/checks/main_class_value_check.h"

#include "base/ascii.h"
#include "check/checks/class_path.h"

namespace {

bool endsWithIgnoringCase(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         lowerAscii(text.substr(text.size() - suffix.size())) == suffix;
}

// The class name that a Main Class written as a file stands for (app.Main for
// app\Main.class or app/Main.java), or "" for one that is no file's.
std::string classNameOfFile(const std::string& written) {
  std::string name = written;
  bool file = false;
  for (const char* suffix : {".class", ".java"}) {
    if (endsWithIgnoringCase(name, suffix)) {
      name.resize(name.size() - std::char_traits<char>::length(suffix));
      file = true;
      break;
    }
  }
  // A path: a drive, or backslashes, which no class name holds.
  size_t colon = name.find(':');
  if (colon != std::string::npos) {
    name = name.substr(colon + 1);
    file = true;
  }
  if (name.find('\\') != std::string::npos)
    file = true;
  if (!file)
    return "";
  for (char& c : name) {
    if (c == '\\' || c == '/')
      c = '.';
  }
  size_t first = name.find_first_not_of('.');
  return first == std::string::npos ? "" : name.substr(first);
}

}  // namespace

void checkMainClassName(const std::string& written, const std::string& classPath,
                        Findings* findings) {
  // classes\app\Main.class with Class Path=classes: app\Main.class.
  std::string relative = written;
  for (std::string folder : classPathEntries(classPath)) {
    if (folder.back() != '\\')
      folder += '\\';
    if (folder.size() > 1 && written.compare(0, folder.size(), folder) == 0) {
      relative = written.substr(folder.size());
      break;
    }
  }
  std::string name = classNameOfFile(relative);
  if (name.empty())
    return;
  findings->problem(FindingKind::kMainClassFile,
                    "Main Class " + written +
                        " names a file, where the launcher takes a class name: write " + name +
                        " (its package and class, without the folder of the class path that "
                        "holds it)");
}
