/*
 * Gives tests scratch folders and helpers that read, write, compare and delete whole files and
 * trees. TempFolder claims a folder of its own when made, resolves relative names against it and
 * removes the tree when it goes. makeFolders recurses upwards to the nearest existing parent,
 * while the snapshot and the removal recurse downwards through find handles. A TempFolder that
 * cannot create its folder, write or copy records a test failure and lets the test run on.
 */
#include "tests/support/temp_folder.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "gtest/gtest.h"

namespace {

// The search starts before the last character, so a trailing backslash is not taken for the
// separator: "C:\a\b\" gives "C:\a\". "C:\" and a bare name give "", which ends the recursion of
// makeFolders.
std::string parentOf(const std::string& path) {
  size_t slash = path.find_last_of('\\', path.size() >= 2 ? path.size() - 2 : 0);
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// `folder` must end in a backslash, as names are appended to it directly. `prefix` is the same
// place relative to the top, so snapshots of folders in different places can be compared.
void snapshotInto(const std::string& folder, const std::string& prefix,
                  std::map<std::string, std::string>* entries) {
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &data);
  if (search == INVALID_HANDLE_VALUE)
    return;
  do {
    std::string name = data.cFileName;
    if (name == "." || name == "..")
      continue;
    // A folder gets an entry of its own, so that an empty one shows too: "a\" comes beside
    // "a\b.txt".
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      (*entries)[prefix + name + "\\"] = "<dir>";
      snapshotInto(folder + name + "\\", prefix + name + "\\", entries);
    } else {
      (*entries)[prefix + name] = readFile(folder + name);
    }
  } while (FindNextFileA(search, &data));
  FindClose(search);
}

}  // namespace

TempFolder::TempFolder() {
  char base[MAX_PATH];
  GetTempPathA(MAX_PATH, base);
  static unsigned counter = 0;
  // The process id and tick count tell processes apart, the counter the folders within one. A name
  // already taken leads to another try with the next counter value; any other error ends the loop.
  for (;;) {
    char name[64];
    std::snprintf(name, sizeof(name), "pw%lu_%u_%lu\\", GetCurrentProcessId(), ++counter,
                  GetTickCount());
    path_ = std::string(base) + name;
    // CreateDirectoryA fails on an existing folder, so success means that this one is new.
    if (CreateDirectoryA(path_.c_str(), nullptr))
      break;
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
      ADD_FAILURE() << "cannot create " << path_;
      break;
    }
  }
}

TempFolder::~TempFolder() {
  removeTree(path_);
}

void TempFolder::write(const std::string& relative, const std::string& content) const {
  EXPECT_TRUE(writeFile(file(relative), content)) << file(relative);
}

void TempFolder::makeFolder(const std::string& relative) const {
  std::string path = file(relative);
  if (path.back() != '\\')
    path += '\\';
  makeFolders(path);
}

void TempFolder::copy(const std::string& from, const std::string& relative) const {
  makeFolders(parentOf(file(relative)));
  EXPECT_TRUE(CopyFileA(from.c_str(), file(relative).c_str(), FALSE))
      << from << " -> " << file(relative) << " error " << GetLastError();
}

std::string readFile(const std::string& path) {
  // Sharing for writing lets a file be read while another process still has it open to write, such
  // as a log.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return std::string();
  std::string content;
  char buffer[65536];
  DWORD got = 0;
  // At the end of the file ReadFile succeeds with 0 bytes, so both conditions are needed to stop.
  while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0)
    content.append(buffer, got);
  CloseHandle(file);
  return content;
}

bool writeFile(const std::string& path, const std::string& content) {
  makeFolders(parentOf(path));
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  // A write that stores fewer bytes than asked counts as a failure.
  bool ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written,
                      nullptr) && written == content.size();
  CloseHandle(file);
  return ok;
}

void makeFolders(const std::string& path) {
  if (path.empty())
    return;
  std::string folder = path;
  if (folder.back() != '\\')
    folder += '\\';
  if (GetFileAttributesA(folder.c_str()) != INVALID_FILE_ATTRIBUTES)
    return;
  // Parents come first, since CreateDirectoryA makes only the last part of a path.
  makeFolders(parentOf(folder));
  CreateDirectoryA(folder.c_str(), nullptr);
}

namespace {

// In wide characters: a test may make names that the code page cannot hold.
void removeWideTree(const std::wstring& path) {
  std::wstring folder = path;
  if (!folder.empty() && folder.back() != L'\\')
    folder += L'\\';
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &data);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = data.cFileName;
      if (name == L"." || name == L"..")
        continue;
      std::wstring child = folder + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        removeWideTree(child);
      } else {
        // DeleteFileW refuses a read-only file, so the attribute is cleared first.
        SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(search, &data));
    // Closed before the folder is removed: an open search would keep the folder in use.
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

}  // namespace

void removeTree(const std::string& path) {
  std::wstring wide(path.size(), L'\0');
  // A path never has more wide characters than bytes, so the buffer is large enough; the count
  // returned cuts it to the real length.
  wide.resize(MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), &wide[0],
                                  static_cast<int>(wide.size())));
  removeWideTree(wide);
}

std::map<std::string, std::string> snapshotTree(const std::string& folder) {
  std::map<std::string, std::string> entries;
  snapshotInto(folder, "", &entries);
  return entries;
}
