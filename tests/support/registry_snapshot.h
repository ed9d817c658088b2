#ifndef PELLWORTH_TESTS_SUPPORT_REGISTRY_SNAPSHOT_H_
#define PELLWORTH_TESTS_SUPPORT_REGISTRY_SNAPSHOT_H_

#include <windows.h>

#include <map>
#include <string>

// Every key and value under `path` of `hive` (key path -> "<key>", key path
// + "\\:" + value name -> type and bytes): compare two to see that nothing
// was written. An absent key gives an empty map.
std::map<std::string, std::string> snapshotRegistry(HKEY hive, const std::string& path);

// Notices any change under HKEY_LOCAL_MACHINE\Software and all of
// HKEY_CURRENT_USER, by anyone, from its making on: they are too big to
// compare. The rest of HKEY_LOCAL_MACHINE is left out: Wine's display driver
// rewrites System\CurrentControlSet\Control\Video whenever its desktop
// process starts anew. Lives on one thread (the system drops a thread's
// notifications when it ends).
class RegistryChangeWatch {
 public:
  RegistryChangeWatch();
  ~RegistryChangeWatch();
  RegistryChangeWatch(const RegistryChangeWatch&) = delete;
  RegistryChangeWatch& operator=(const RegistryChangeWatch&) = delete;

  bool armed() const { return armed_; }
  // The watched keys that changed, "" when none.
  std::string changedKeys() const;

 private:
  struct Watched {
    HKEY root;
    const char* path;
    const char* name;
    HKEY key = nullptr;
    HANDLE event = nullptr;
  };
  Watched watched_[2] = {{HKEY_LOCAL_MACHINE, "Software", "HKEY_LOCAL_MACHINE\\Software"},
                         {HKEY_CURRENT_USER, nullptr, "HKEY_CURRENT_USER"}};
  bool armed_ = true;
};

#endif  // PELLWORTH_TESTS_SUPPORT_REGISTRY_SNAPSHOT_H_
