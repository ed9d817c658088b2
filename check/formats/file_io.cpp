#include "check/formats/file_io.h"

namespace {

const DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

uint64_t sizeOf(const ScopedFile& file) {
  LARGE_INTEGER size;
  if (!file.valid() || !GetFileSizeEx(file.get(), &size))
    return 0;
  return static_cast<uint64_t>(size.QuadPart);
}

template <typename Path>
bool readAll(const Path& path, Bytes* bytes, uint64_t limit) {
  ReadOnlyFile file(path);
  if (!file.valid() || file.size() > limit)
    return false;
  return file.read(0, static_cast<size_t>(file.size()), bytes);
}

}  // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& path)
    : handle_(CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr)),
      size_(sizeOf(handle_)) {}

ReadOnlyFile::ReadOnlyFile(const std::wstring& path)
    : handle_(CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr)),
      size_(sizeOf(handle_)) {}

ReadOnlyFile::~ReadOnlyFile() = default;

bool ReadOnlyFile::valid() const {
  return handle_.valid();
}

bool ReadOnlyFile::read(uint64_t offset, size_t count, Bytes* bytes) const {
  if (!valid() || offset > size_ || count > size_ - offset)
    return false;
  bytes->resize(count);
  LARGE_INTEGER position;
  position.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(handle_.get(), position, nullptr, FILE_BEGIN))
    return false;
  size_t done = 0;
  while (done < count) {
    DWORD chunk = static_cast<DWORD>(count - done > (1u << 24) ? (1u << 24) : count - done);
    DWORD got = 0;
    if (!ReadFile(handle_.get(), bytes->data() + done, chunk, &got, nullptr) || got == 0)
      return false;
    done += got;
  }
  return true;
}

bool readWholeFile(const std::string& path, Bytes* bytes, uint64_t limit) {
  return readAll(path, bytes, limit);
}

bool readWholeFile(const std::wstring& path, Bytes* bytes, uint64_t limit) {
  return readAll(path, bytes, limit);
}

namespace {

DWORD attributesOf(const std::string& path) {
  return GetFileAttributesA(path.c_str());
}

}  // namespace

bool isFile(const std::string& path) {
  DWORD attributes = attributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isFolder(const std::string& path) {
  DWORD attributes = attributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> namesInFolder(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  ScopedFindHandle listing(FindFirstFileA((folder + "*").c_str(), &data));
  if (!listing.valid())
    return names;
  do {
    std::string name = data.cFileName;
    if (name != "." && name != "..")
      names.push_back(name);
  } while (FindNextFileA(listing.get(), &data));
  return names;
}

std::string fullPathOf(const std::string& path) {
  char buffer[MAX_PATH * 4];
  DWORD length = GetFullPathNameA(path.c_str(), sizeof(buffer), buffer, nullptr);
  if (length == 0 || length >= sizeof(buffer))
    return path;
  return std::string(buffer, length);
}
