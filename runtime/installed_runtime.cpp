#include "runtime/installed_runtime.h"

#include "base/platform.h"
#include "common/path_exists.h"
#include "common/pe_header.h"
#include "common/release_file.h"
#include "common/runtime_layout.h"
#include "runtime/registered_runtime.h"
#include "runtime/registry_key.h"
#include "runtime/runtime_mark.h"
#include "runtime/vm_library_choice.h"

const char kJavaHomeVariable[] = "JAVA_HOME";
const char kPathVariable[] = "PATH";

namespace {

const LaunchStep kStep = LaunchStep::kInstalledRuntime;

// Source 1: the keys of Oracle's installers from Java 9 on, and of Java 8
// JDKs, named by version.
const char* const kVersionKeys[] = {
    "Software\\JavaSoft\\JDK",
    "Software\\JavaSoft\\JRE",
    "Software\\JavaSoft\\Java Development Kit",
};
// Source 2: the keys of the Temurin installer template,
// <root>\<version>\<vm>\<kind> with the value Path.
const char* const kInstallerKeys[] = {
    "SOFTWARE\\Eclipse Adoptium\\JDK",
    "SOFTWARE\\Eclipse Adoptium\\JRE",
    "SOFTWARE\\Microsoft\\JDK",
};
const char* const kInstallerKinds[] = {"MSI", "EXE"};
const char kInstallPathValue[] = "Path";

const char kMachineHive[] = "HKLM\\";
const char kUserHive[] = "HKCU\\";
const char kJavaExe[] = "java.exe";
const char kJreFolder[] = "jre\\";

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A drive letter path (C:\...) or a UNC path (\\server\...), and no wildcard
// that a directory search would expand. A relative path would follow the
// current folder, which a document's folder can be. None of the characters
// looked at can be a trail byte of a double-byte character.
bool isPlainAbsolutePath(const char* path) {
  bool drive = isAsciiLetter(path[0]) && path[1] == ':' && isSeparator(path[2]);
  // Not the device namespaces \\.\ and \\?\.
  bool unc = isSeparator(path[0]) && isSeparator(path[1]) && path[2] && !isSeparator(path[2]) &&
             path[2] != '.' && path[2] != '?';
  if (!drive && !unc)
    return false;
  for (const char* c = path; *c; ++c) {
    if (*c == '*' || *c == '?' || *c == '<' || *c == '>' || *c == '"')
      return false;
  }
  return true;
}

bool join(AnsiString* text, const char* a, const char* b, const char* c = "") {
  return text->assign(a) && text->append(b) && text->append(c);
}

// What one search has found so far.
struct Search {
  explicit Search(const InstalledRuntimeSearch& search) : input(search) {}

  const InstalledRuntimeSearch& input;
  JavaVersion best;
  AnsiString bestHome;
  // Only for an observer, which is told them.
  AnsiString bestOrigin;
  int bestIndex = -1;
  int candidates = 0;
  // The folders (ending in a separator) weighed with their release file's
  // version.
  StringList weighedFromRelease;
};

// Byte for byte: two spellings of one folder are two folders here, as they
// are on a file system that tells letter cases apart.
bool holds(const StringList& list, const AnsiString& text) {
  for (int i = 0; i < list.count(); ++i) {
    const AnsiString& item = list.at(i);
    int n = 0;
    while (n < text.length() && item[n] == text[n])
      ++n;
    if (n == text.length() && n == item.length())
      return true;
  }
  return false;
}

// The observer is passed to every function of the search, not kept in
// Search, so that the launcher's whole-program build, which passes none,
// drops what only an observer needs.

// A step of the search: false only when memory ran short, which ends it
// (what the step found is in the Search); never to be dropped.
class [[nodiscard]] MemoryHeld {
 public:
  MemoryHeld(bool held) : held_(held) {}  // NOLINT: a step returns its test
  explicit operator bool() const { return held_; }

 private:
  bool held_;
};

// A candidate's origin (a registry key's path), which only an observer is
// told: nothing is built without one.
MemoryHeld originForObserver(LaunchObserver* observer, AnsiString* text, const char* a,
                             const char* b, const char* c = "") {
  return !observer || join(text, a, b, c);
}

// What weighing a candidate folder found out.
struct Weighed {
  AnsiString home;  // empty unless the folder holds java.dll
  JavaVersion version;
  bool releaseRead = false;
  AnsiString release;
  bool hasVmLibrary = false;
  unsigned short machine = 0;
  RuntimeVerdict verdict = RuntimeVerdict::kNoFolder;
};

MemoryHeld checkRuntime(Search& search, LaunchObserver* observer, const char* folder,
                        const JavaVersion* keyVersion, Weighed* weighed) {
  if (!isPlainAbsolutePath(folder)) {
    weighed->verdict = *folder ? RuntimeVerdict::kNotAbsolute : RuntimeVerdict::kNoFolder;
    return true;
  }
  // A slash cannot be a trail byte.
  int length = textLength(folder);
  bool separated = endsInBackslash(folder) || folder[length - 1] == '/';
  AnsiString top;
  AnsiString home;
  if (!top.assign(folder) || (!separated && !top.append('\\')) || !home.assign(top.c_str()))
    return false;
  bool present = false;
  if (!probeRuntimeMark(home.c_str(), kStep, observer, &present))
    return false;
  // A Java 8 JDK keeps its runtime in its jre folder.
  if (!present && (!home.append(kJreFolder) ||
                   !probeRuntimeMark(home.c_str(), kStep, observer, &present)))
    return false;
  if (!present) {
    weighed->verdict = RuntimeVerdict::kNoJavaDll;
    return true;
  }
  if (keyVersion) {
    weighed->version = *keyVersion;
  } else {
    // A Java 8 JDK's release file lies in its own folder, above jre.
    if (!readReleaseVersion(top.c_str(), &weighed->release) ||
        (weighed->release.empty() && home.length() != top.length() &&
         !readReleaseVersion(home.c_str(), &weighed->release)))
      return false;
    weighed->releaseRead = true;
    parseJavaVersion(weighed->release.c_str(), 0, &weighed->version);
    if (!search.weighedFromRelease.append(top.c_str(), top.length()))
      return false;
  }
  observe(observer, &LaunchObserver::installedHome,
          InstalledHome{home.c_str(), weighed->releaseRead ? weighed->release.c_str() : nullptr});
  weighed->home = static_cast<AnsiString&&>(home);
  AnsiString library;
  if (!chooseVmLibrary(weighed->home.c_str(), VmVariantOrder::kUsual, kStep, observer, &library))
    return false;
  weighed->hasVmLibrary = !library.empty();
  if (weighed->hasVmLibrary)
    weighed->machine = readPeMachine(library.c_str());
  if (!isKnownJavaVersion(weighed->version))
    weighed->verdict = RuntimeVerdict::kNoVersion;
  else if (!isJavaVersionInRange(weighed->version, search.input.minimum, search.input.maximum))
    weighed->verdict = RuntimeVerdict::kOutOfRange;
  else if (!weighed->hasVmLibrary)
    weighed->verdict = RuntimeVerdict::kNoVmLibrary;
  else if (weighed->machine != search.input.machine)
    weighed->verdict = RuntimeVerdict::kOtherBitness;
  else
    weighed->verdict = RuntimeVerdict::kInRange;
  return true;
}

// Weighs one candidate folder of `source`; `keyVersion` is the version that
// its key's name gives, or null to take its release file's.
MemoryHeld weighCandidate(Search& search, LaunchObserver* observer, const char* source,
                          const char* origin, const char* folder, const JavaVersion* keyVersion) {
  observe(observer, &LaunchObserver::installedFolder, folder);
  Weighed weighed;
  if (!checkRuntime(search, observer, folder, keyVersion, &weighed))
    return false;
  int index = search.candidates++;
  observe(observer, &LaunchObserver::installedCandidate,
          InstalledCandidate{index, source, origin, folder, weighed.home.c_str(),
                             weighed.releaseRead ? weighed.release.c_str() : nullptr,
                             weighed.version, weighed.hasVmLibrary, weighed.machine,
                             weighed.verdict});
  if (weighed.verdict != RuntimeVerdict::kInRange ||
      compareJavaVersions(weighed.version, search.best) <= 0)
    return true;
  search.best = weighed.version;
  search.bestHome = static_cast<AnsiString&&>(weighed.home);
  search.bestIndex = index;
  return !observer || search.bestOrigin.assign(origin);
}

MemoryHeld versionKeys(Search& search, LaunchObserver* observer, const char* key) {
  AnsiString source;
  if (!originForObserver(observer, &source, kMachineHive, key))
    return false;
  observe(observer, &LaunchObserver::installedSource, source.c_str());
  RegistryKey versions = openKeyForReading(key, search.input.view);
  StringList names;
  if (!readSubkeyNames(versions, &names))
    return false;
  for (int i = 0; i < names.count(); ++i) {
    const char* name = names.at(i).c_str();
    JavaVersion version;
    parseJavaVersion(name, 0, &version);
    AnsiString home;
    bool found = false;
    if (!readStringValue(openSubkeyForReading(versions, name, search.input.view), kJavaHomeValue,
                         &home, &found))
      return false;
    AnsiString where;
    if (!originForObserver(observer, &where, source.c_str(), "\\", name) ||
        !weighCandidate(search, observer, source.c_str(), where.c_str(), home.c_str(), &version))
      return false;
  }
  return true;
}

MemoryHeld installerKind(Search& search, LaunchObserver* observer, const RegistryKey& vmKey,
                         const char* kind, const char* source, const char* vmOrigin) {
  RegistryKey kindKey = openSubkeyForReading(vmKey, kind, search.input.view);
  if (!kindKey.valid())
    return true;
  AnsiString home;
  bool found = false;
  if (!readStringValue(kindKey, kInstallPathValue, &home, &found))
    return false;
  AnsiString where;
  return originForObserver(observer, &where, vmOrigin, "\\", kind) &&
         weighCandidate(search, observer, source, where.c_str(), home.c_str(), nullptr);
}

MemoryHeld installerKeys(Search& search, LaunchObserver* observer, HKEY hive, const char* hiveName,
                         const char* key) {
  AnsiString source;
  if (!originForObserver(observer, &source, hiveName, key))
    return false;
  observe(observer, &LaunchObserver::installedSource, source.c_str());
  RegistryKey root = openKeyForReading(hive, key, search.input.view);
  StringList versions;
  if (!readSubkeyNames(root, &versions))
    return false;
  for (int v = 0; v < versions.count(); ++v) {
    RegistryKey versionKey = openSubkeyForReading(root, versions.at(v).c_str(), search.input.view);
    StringList vms;
    if (!readSubkeyNames(versionKey, &vms))
      return false;
    for (int m = 0; m < vms.count(); ++m) {
      RegistryKey vmKey = openSubkeyForReading(versionKey, vms.at(m).c_str(), search.input.view);
      AnsiString vmOrigin;
      if (!originForObserver(observer, &vmOrigin, source.c_str(), "\\", versions.at(v).c_str()) ||
          !originForObserver(observer, &vmOrigin, vmOrigin.c_str(), "\\", vms.at(m).c_str()))
        return false;
      for (const char* kind : kInstallerKinds) {
        if (!installerKind(search, observer, vmKey, kind, source.c_str(), vmOrigin.c_str()))
          return false;
      }
    }
  }
  return true;
}

MemoryHeld pathEntry(Search& search, LaunchObserver* observer, const char* entry) {
  // The entry's last part: after its last separator, before a trailing one.
  const char* part = entry;
  const char* partEnd = nullptr;
  for (const char* c = entry; *c; c = CharNextA(c)) {
    if (isSeparator(*c)) {
      if (c[1])
        part = c + 1;
      else
        partEnd = c;
    }
  }
  if (!partEnd)
    partEnd = part + textLength(part);
  // Three single-byte characters: the first follows a separator, so it
  // begins a character, and none of b, i and n is a lead byte.
  if (partEnd - part != 3 || (part[0] | 0x20) != 'b' || (part[1] | 0x20) != 'i' ||
      (part[2] | 0x20) != 'n')
    return true;
  AnsiString folder;
  if (!folder.assign(entry, static_cast<int>(part - entry)))
    return false;
  if (!isPlainAbsolutePath(entry))
    return weighCandidate(search, observer, kPathVariable, entry,
                          folder.empty() ? entry : folder.c_str(), nullptr);
  // A folder weighed before with its release file's version would be the
  // same candidate again, which cannot change the choice: only an observer
  // is told it again. One weighed with a key's version is weighed anew.
  if (!observer && holds(search.weighedFromRelease, folder))
    return true;
  AnsiString java;
  if (!java.assign(entry, static_cast<int>(partEnd - entry)) || !java.append('\\') ||
      !java.append(kJavaExe))
    return false;
  bool present = pathExists(java.c_str());
  observe(observer, &LaunchObserver::probe, PathProbe{kStep, java.c_str(), present});
  return !present ||
         weighCandidate(search, observer, kPathVariable, entry, folder.c_str(), nullptr);
}

MemoryHeld pathEntries(Search& search, LaunchObserver* observer) {
  observe(observer, &LaunchObserver::installedSource, kPathVariable);
  // Entries are separated by semicolons outside double quotes; the quotes
  // are no part of them. Neither character can be a trail byte.
  AnsiString entry;
  bool quoted = false;
  for (const char* c = search.input.path;; ++c) {
    if (*c == '"') {
      quoted = !quoted;
    } else if (*c == '\0' || (*c == ';' && !quoted)) {
      if (!entry.empty() && !pathEntry(search, observer, entry.c_str()))
        return false;
      entry.truncate(0);
      if (*c == '\0')
        return true;
    } else if (!entry.append(*c)) {
      return false;
    }
  }
}

MemoryHeld searchEverySource(Search& search, LaunchObserver* observer) {
  for (const char* key : kVersionKeys) {
    if (!versionKeys(search, observer, key))
      return false;
  }
  const struct {
    HKEY hive;
    const char* name;
  } hives[] = {{HKEY_LOCAL_MACHINE, kMachineHive}, {HKEY_CURRENT_USER, kUserHive}};
  for (const auto& hive : hives) {
    for (const char* key : kInstallerKeys) {
      if (!installerKeys(search, observer, hive.hive, hive.name, key))
        return false;
    }
  }
  observe(observer, &LaunchObserver::installedSource, kJavaHomeVariable);
  AnsiString javaHome;
  // Quotes, as a user may write them around a folder with spaces, are no
  // part of it.
  for (const char* c = search.input.javaHome; *c; ++c) {
    if (*c != '"' && !javaHome.append(*c))
      return false;
  }
  if (!javaHome.empty() &&
      !weighCandidate(search, observer, kJavaHomeVariable, kJavaHomeVariable, javaHome.c_str(),
                      nullptr))
    return false;
  if (!pathEntries(search, observer))
    return false;
  observe(observer, &LaunchObserver::installedChoice, search.bestIndex, search.bestOrigin.c_str());
  return true;
}

}  // namespace

LaunchFailure findInstalledRuntime(const InstalledRuntimeSearch& search, LaunchObserver* observer,
                                   AnsiString* runtimeHome) {
  Search state(search);
  // The search's own steps are false only when memory ran short.
  if (!searchEverySource(state, observer))
    return LaunchFailure::noMemory();
  if (!state.bestHome.empty())
    *runtimeHome = static_cast<AnsiString&&>(state.bestHome);
  return LaunchFailure::success();
}
