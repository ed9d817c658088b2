#include "check/checks/class_path.h"

#include <windows.h>

#include "base/ascii.h"
#include "check/formats/file_io.h"
#include "check/formats/text_encoding.h"

bool isRelativePath(const std::string& path) {
  bool drive = path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
  bool unc = path.size() >= 2 && (path[0] == '\\' || path[0] == '/') &&
             (path[1] == '\\' || path[1] == '/');
  return !drive && !unc;
}

std::string launcherFolderHint(const std::string& path) {
  if (path.empty() || path[0] == '\\' || path[0] == '/' || (path.size() >= 2 && path[1] == ':'))
    return std::string();
  return "; write %EXEDIR%\\" + path + " to take it from the launcher's folder";
}

std::vector<std::string> classPathEntries(const std::string& value) {
  std::vector<std::string> entries;
  for (size_t start = 0; start <= value.size();) {
    size_t end = value.find(';', start);
    if (end == std::string::npos)
      end = value.size();
    if (end > start)
      entries.push_back(value.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

ClassPath::ClassPath(const std::string& value) {
  for (const std::string& entry : classPathEntries(value)) {
    ClassPathEntryFact fact;
    fact.entry = entry;
    fact.resolved = fullPathOf(entry);
    fact.wildcard = entry.find('*') != std::string::npos;
    fact.relative = isRelativePath(entry);
    jars_.emplace_back();
    if (isFolder(fact.resolved)) {
      fact.kind = EntryKind::kFolder;
    } else if (isFile(fact.resolved)) {
      fact.kind = EntryKind::kJar;
      if (!jars_.back().openFile(fact.resolved, &fact.damage))
        fact.kind = EntryKind::kDamaged;
    } else {
      fact.kind = EntryKind::kMissing;
    }
    entries_.push_back(fact);
  }
}

bool ClassPath::find(const std::string& slashedName, Bytes* bytes, std::string* location,
                     std::string* readError, int* entryIndex) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    const ClassPathEntryFact& entry = entries_[i];
    if (entry.kind == EntryKind::kFolder) {
      std::string relative = slashedName;
      for (char& c : relative) {
        if (c == '/')
          c = '\\';
      }
      std::string path = entry.resolved;
      if (!path.empty() && path.back() != '\\')
        path += '\\';
      path += relative + ".class";
      if (!isFile(path))
        continue;
      *location = path;
      *entryIndex = static_cast<int>(i);
      if (!readWholeFile(path, bytes, 64ull << 20)) {
        *readError = "cannot be read";
        return false;
      }
      return true;
    }
    if (entry.kind == EntryKind::kJar) {
      // Names inside a jar are UTF-8.
      const ZipEntry* found = jars_[i].find(ansiToUtf8(slashedName) + ".class");
      if (!found)
        continue;
      *location = entry.resolved + "!/" + slashedName + ".class";
      *entryIndex = static_cast<int>(i);
      return jars_[i].read(*found, bytes, readError);
    }
  }
  return false;
}

bool ClassPath::findOtherCase(const std::string& slashedName, std::string* otherName,
                              std::string* location) const {
  std::string wanted = ansiToUtf8(slashedName) + ".class";
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].kind != EntryKind::kJar)
      continue;
    for (const ZipEntry& entry : jars_[i].entries()) {
      if (entry.name != wanted && lowerAscii(entry.name) == lowerAscii(wanted)) {
        *otherName = entry.name.substr(0, entry.name.size() - 6);
        *location = entries_[i].resolved + "!/" + entry.name;
        return true;
      }
    }
  }
  return false;
}
