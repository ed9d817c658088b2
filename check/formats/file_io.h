#ifndef PELLWORTH_CHECK_FILE_IO_H_
#define PELLWORTH_CHECK_FILE_IO_H_

#include <string>
#include <vector>

#include "base/win32_handles.h"
#include "check/formats/byte_source.h"

// A file opened for reading only, read at any offset. Nothing is ever
// written through it.
class ReadOnlyFile : public ByteSource {
 public:
  explicit ReadOnlyFile(const std::string& path);
  explicit ReadOnlyFile(const std::wstring& path);
  ~ReadOnlyFile() override;
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool valid() const;
  uint64_t size() const override { return size_; }
  bool read(uint64_t offset, size_t count, Bytes* bytes) const override;

 private:
  ScopedFile handle_;
  uint64_t size_ = 0;
};

// The whole file, when it is at most `limit` bytes long.
bool readWholeFile(const std::string& path, Bytes* bytes, uint64_t limit = 1ull << 30);
bool readWholeFile(const std::wstring& path, Bytes* bytes, uint64_t limit = 1ull << 30);

// What the path names now: a file, or a folder.
bool isFile(const std::string& path);
bool isFolder(const std::string& path);

// The names in a folder (its files and folders, "." and ".." left out), in
// the order the file system gives them; `folder` ends in a separator.
std::vector<std::string> namesInFolder(const std::string& folder);

// The full form of `path` against the process's current folder.
std::string fullPathOf(const std::string& path);

#endif  // PELLWORTH_CHECK_FILE_IO_H_
