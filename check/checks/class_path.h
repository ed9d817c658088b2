#ifndef PELLWORTH_CHECK_CLASS_PATH_H_
#define PELLWORTH_CHECK_CLASS_PATH_H_

#include <string>
#include <vector>

#include "check/report/check_report.h"
#include "check/formats/byte_source.h"
#include "check/formats/zip_directory.h"

// A path that follows the current folder: not "X:\..." and not "\\server\...".
bool isRelativePath(const std::string& path);

// For the note on a relative path: how to write it so that it follows the
// launcher's folder instead ("; write %EXEDIR%\lib\app.jar ..."), or "" for
// one that %EXEDIR% cannot prefix (\lib, C:lib).
std::string launcherFolderHint(const std::string& path);

// The entries of a ';'-separated path, the empty ones left out.
std::vector<std::string> classPathEntries(const std::string& value);

// A class path as the VM's system class loader walks it: ';'-separated
// folders and jars, resolved against the current folder, searched in order.
// The launch has expanded the wildcards: a "*" left in an entry is a file name.
class ClassPath {
 public:
  explicit ClassPath(const std::string& value);

  std::vector<ClassPathEntryFact>& entries() { return entries_; }

  // The class file of a slashed class name from the first entry that holds
  // it. False when none does (or when it is there but cannot be read, with
  // `readError`). `entryIndex` tells which entry held it.
  bool find(const std::string& slashedName, Bytes* bytes, std::string* location,
            std::string* readError, int* entryIndex);

  // A class whose name differs from `slashedName` in letter case only, in a
  // jar (whose names are case-sensitive, where a folder's are not): its
  // name as stored, UTF-8, in `otherName`, and where it is; false when there
  // is none.
  bool findOtherCase(const std::string& slashedName, std::string* otherName,
                     std::string* location) const;

 private:
  std::vector<ClassPathEntryFact> entries_;
  std::vector<ZipDirectory> jars_;  // one per entry; opened when its kind is kJar
};

#endif  // PELLWORTH_CHECK_CLASS_PATH_H_
