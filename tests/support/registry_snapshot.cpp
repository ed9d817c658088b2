/*
 * Offers two ways to notice registry changes: a map of a whole subtree, to compare before and
 * after, and a watch that has Windows signal an event when a key's subtree changes. The map shows
 * what differs; the watch also catches a change that was undone again.
 */
#include "tests/support/registry_snapshot.h"

#include <vector>

#include "base/win32_handles.h"

namespace {

// Recurses through the subtree, adding one entry per key and per value. The "<key>" entry makes a
// key without values show up too; a key that can't be opened is left out with all below it. A
// DWORD value Mode under P is stored as P\:Mode, with "4:" and its four raw bytes.
void snapshotKey(HKEY parent, const std::string& name, const std::string& path,
                 std::map<std::string, std::string>* snapshot) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
    return;
  RegistryKey key(opened);
  (*snapshot)[path] = "<key>";
  DWORD subkeys = 0, longestSubkey = 0, values = 0, longestName = 0, longestData = 0;
  if (RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, &subkeys, &longestSubkey, nullptr,
                       &values, &longestName, &longestData, nullptr, nullptr) != ERROR_SUCCESS)
    return;
  std::vector<char> valueName(longestName + 2);
  // The spare byte keeps the buffer from being empty when no value has data.
  std::vector<BYTE> data(longestData + 1);
  for (DWORD i = 0;; ++i) {
    DWORD nameLength = static_cast<DWORD>(valueName.size());
    DWORD dataLength = static_cast<DWORD>(data.size());
    DWORD type = 0;
    LONG result = RegEnumValueA(key.get(), i, valueName.data(), &nameLength, nullptr, &type,
                                data.data(), &dataLength);
    // The key may have grown since its sizes were queried. The same index is tried again with
    // larger buffers; at index 0 the unsigned decrement wraps and ++i brings it back to 0.
    if (result == ERROR_MORE_DATA) {
      valueName.resize(valueName.size() * 2 + 256);
      data.resize(data.size() * 2 + 256);
      --i;
      continue;
    }
    if (result != ERROR_SUCCESS)
      break;
    (*snapshot)[path + "\\:" + std::string(valueName.data(), nameLength)] =
        std::to_string(type) + ":" +
        std::string(reinterpret_cast<const char*>(data.data()), dataLength);
  }
  std::vector<char> subkeyName(longestSubkey + 2);
  for (DWORD i = 0;; ++i) {
    DWORD length = static_cast<DWORD>(subkeyName.size());
    LONG result = RegEnumKeyExA(key.get(), i, subkeyName.data(), &length, nullptr, nullptr,
                                nullptr, nullptr);
    if (result == ERROR_MORE_DATA) {
      subkeyName.resize(subkeyName.size() * 2 + 256);
      --i;
      continue;
    }
    if (result != ERROR_SUCCESS)
      break;
    std::string child(subkeyName.data(), length);
    snapshotKey(key.get(), child, path + "\\" + child, snapshot);
  }
}

}  // namespace

std::map<std::string, std::string> snapshotRegistry(HKEY hive, const std::string& path) {
  std::map<std::string, std::string> snapshot;
  snapshotKey(hive, path, path, &snapshot);
  return snapshot;
}

RegistryChangeWatch::RegistryChangeWatch() {
  for (Watched& watched : watched_) {
    // Manual reset, so a change stays signaled and changedKeys() can be asked repeatedly with the
    // same answer.
    watched.event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The steps depend on each other and stop at the first failure. One failing key clears armed_
    // for the whole watch, yet the remaining keys are still tried.
    if (!watched.event ||
        RegOpenKeyExA(watched.root, watched.path, 0, KEY_NOTIFY, &watched.key) != ERROR_SUCCESS ||
        RegNotifyChangeKeyValue(watched.key, TRUE,
                                REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET,
                                watched.event, TRUE) != ERROR_SUCCESS)
      armed_ = false;
  }
}

RegistryChangeWatch::~RegistryChangeWatch() {
  for (Watched& watched : watched_) {
    if (watched.key)
      RegCloseKey(watched.key);
    if (watched.event)
      CloseHandle(watched.event);
  }
}

// A zero timeout only looks at each event without waiting. Two changed keys named A and B give "A
// and B"; no change gives an empty string.
std::string RegistryChangeWatch::changedKeys() const {
  std::string changed;
  for (const Watched& watched : watched_) {
    if (watched.event && WaitForSingleObject(watched.event, 0) == WAIT_OBJECT_0)
      changed += std::string(changed.empty() ? "" : " and ") + watched.name;
  }
  return changed;
}
