#include "check/formats/zip_directory.h"

#include <utility>

#include "check/formats/file_io.h"

bool ZipDirectory::openFile(const std::string& path, std::string* error) {
  std::unique_ptr<ReadOnlyFile> file(new ReadOnlyFile(path));
  if (!file->valid()) {
    entries_.clear();
    source_.reset();
    *error = "cannot be opened";
    return false;
  }
  return open(std::move(file), error);
}
