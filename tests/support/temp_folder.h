#ifndef PELLWORTH_TESTS_SUPPORT_TEMP_FOLDER_H_
#define PELLWORTH_TESTS_SUPPORT_TEMP_FOLDER_H_

#include <map>
#include <string>

// A new, empty folder under the system's temp folder, removed with all it
// holds when the object goes. path() ends in a backslash.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // path() + relative.
  std::string file(const std::string& relative) const { return path_ + relative; }

  // Writes `content` to path() + relative, making folders on the way.
  void write(const std::string& relative, const std::string& content) const;
  // Makes the folder path() + relative (and its parents).
  void makeFolder(const std::string& relative) const;
  // Copies an existing file to path() + relative.
  void copy(const std::string& from, const std::string& relative) const;

 private:
  std::string path_;
};

// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::string& path);
// Writes a whole file, making its folders; false on failure.
bool writeFile(const std::string& path, const std::string& content);
void makeFolders(const std::string& path);
void removeTree(const std::string& path);

// Every entry under a folder (relative path -> size and content for files,
// "<dir>" for folders): compare two to see that nothing was written.
std::map<std::string, std::string> snapshotTree(const std::string& folder);

#endif  // PELLWORTH_TESTS_SUPPORT_TEMP_FOLDER_H_
