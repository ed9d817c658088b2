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

// A candidate's origin (a registry key's path), which only an observer is
// told: nothing is built without one.
bool origin(LaunchObserver* observer, AnsiString* text, const char* a, const char* b,
            const char* c = "") {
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

bool checkRuntime(Search& s, LaunchObserver* observer, const char* folder,
                  const JavaVersion* keyVersion, Weighed* w) {
  if (!isPlainAbsolutePath(folder)) {
    w->verdict = *folder ? RuntimeVerdict::kNotAbsolute : RuntimeVerdict::kNoFolder;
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
    w->verdict = RuntimeVerdict::kNoJavaDll;
    return true;
  }
  if (keyVersion) {
    w->version = *keyVersion;
  } else {
    // A Java 8 JDK's release file lies in its own folder, above jre.
    if (!readReleaseVersion(top.c_str(), &w->release) ||
        (w->release.empty() && home.length() != top.length() &&
         !readReleaseVersion(home.c_str(), &w->release)))
      return false;
    w->releaseRead = true;
    parseJavaVersion(w->release.c_str(), 0, &w->version);
    if (!s.weighedFromRelease.append(top.c_str(), top.length()))
      return false;
  }
  observe(observer, &LaunchObserver::installedHome,
          InstalledHome{home.c_str(), w->releaseRead ? w->release.c_str() : nullptr});
  w->home = static_cast<AnsiString&&>(home);
  AnsiString library;
  if (!chooseVmLibrary(w->home.c_str(), VmVariantOrder::kUsual, kStep, observer, &library))
    return false;
  w->hasVmLibrary = !library.empty();
  if (w->hasVmLibrary)
    w->machine = readPeMachine(library.c_str());
  if (!isKnownJavaVersion(w->version))
    w->verdict = RuntimeVerdict::kNoVersion;
  else if (!isJavaVersionInRange(w->version, s.input.minimum, s.input.maximum))
    w->verdict = RuntimeVerdict::kOutOfRange;
  else if (!w->hasVmLibrary)
    w->verdict = RuntimeVerdict::kNoVmLibrary;
  else if (w->machine != s.input.machine)
    w->verdict = RuntimeVerdict::kOtherBitness;
  else
    w->verdict = RuntimeVerdict::kInRange;
  return true;
}

// Weighs one candidate folder of `source`; `keyVersion` is the version that
// its key's name gives, or null to take its release file's.
bool weigh(Search& s, LaunchObserver* observer, const char* source, const char* origin,
           const char* folder, const JavaVersion* keyVersion) {
  observe(observer, &LaunchObserver::installedFolder, folder);
  Weighed w;
  if (!checkRuntime(s, observer, folder, keyVersion, &w))
    return false;
  int index = s.candidates++;
  observe(observer, &LaunchObserver::installedCandidate,
          InstalledCandidate{index, source, origin, folder, w.home.c_str(),
                             w.releaseRead ? w.release.c_str() : nullptr, w.version,
                             w.hasVmLibrary, w.machine, w.verdict});
  if (w.verdict != RuntimeVerdict::kInRange || compareJavaVersions(w.version, s.best) <= 0)
    return true;
  s.best = w.version;
  s.bestHome = static_cast<AnsiString&&>(w.home);
  s.bestIndex = index;
  return !observer || s.bestOrigin.assign(origin);
}

bool versionKeys(Search& s, LaunchObserver* observer, const char* key) {
  AnsiString source;
  if (!origin(observer, &source, kMachineHive, key))
    return false;
  observe(observer, &LaunchObserver::installedSource, source.c_str());
  RegistryKey versions = openKeyForReading(key, s.input.view);
  StringList names;
  if (!readSubkeyNames(versions, &names))
    return false;
  for (int i = 0; i < names.count(); ++i) {
    const char* name = names.at(i).c_str();
    JavaVersion version;
    parseJavaVersion(name, 0, &version);
    AnsiString home;
    bool found = false;
    if (!readStringValue(openSubkeyForReading(versions, name, s.input.view), kJavaHomeValue,
                         &home, &found))
      return false;
    AnsiString where;
    if (!origin(observer, &where, source.c_str(), "\\", name) ||
        !weigh(s, observer, source.c_str(), where.c_str(), home.c_str(), &version))
      return false;
  }
  return true;
}

bool installerKind(Search& s, LaunchObserver* observer, const RegistryKey& vmKey,
                   const char* kind, const char* source, const char* vmOrigin) {
  RegistryKey kindKey = openSubkeyForReading(vmKey, kind, s.input.view);
  if (!kindKey.valid())
    return true;
  AnsiString home;
  bool found = false;
  if (!readStringValue(kindKey, kInstallPathValue, &home, &found))
    return false;
  AnsiString where;
  return origin(observer, &where, vmOrigin, "\\", kind) &&
         weigh(s, observer, source, where.c_str(), home.c_str(), nullptr);
}

bool installerKeys(Search& s, LaunchObserver* observer, HKEY hive, const char* hiveName,
                   const char* key) {
  AnsiString source;
  if (!origin(observer, &source, hiveName, key))
    return false;
  observe(observer, &LaunchObserver::installedSource, source.c_str());
  RegistryKey root = openKeyForReading(hive, key, s.input.view);
  StringList versions;
  if (!readSubkeyNames(root, &versions))
    return false;
  for (int v = 0; v < versions.count(); ++v) {
    RegistryKey versionKey = openSubkeyForReading(root, versions.at(v).c_str(), s.input.view);
    StringList vms;
    if (!readSubkeyNames(versionKey, &vms))
      return false;
    for (int m = 0; m < vms.count(); ++m) {
      RegistryKey vmKey = openSubkeyForReading(versionKey, vms.at(m).c_str(), s.input.view);
      AnsiString vmOrigin;
      if (!origin(observer, &vmOrigin, source.c_str(), "\\", versions.at(v).c_str()) ||
          !origin(observer, &vmOrigin, vmOrigin.c_str(), "\\", vms.at(m).c_str()))
        return false;
      for (const char* kind : kInstallerKinds) {
        if (!installerKind(s, observer, vmKey, kind, source.c_str(), vmOrigin.c_str()))
          return false;
      }
    }
  }
  return true;
}

bool pathEntry(Search& s, LaunchObserver* observer, const char* entry) {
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
    return weigh(s, observer, kPathVariable, entry, folder.empty() ? entry : folder.c_str(),
                 nullptr);
  // A folder weighed before with its release file's version would be the
  // same candidate again, which cannot change the choice: only an observer
  // is told it again. One weighed with a key's version is weighed anew.
  if (!observer && holds(s.weighedFromRelease, folder))
    return true;
  AnsiString java;
  if (!java.assign(entry, static_cast<int>(partEnd - entry)) || !java.append('\\') ||
      !java.append(kJavaExe))
    return false;
  bool present = pathExists(java.c_str());
  observe(observer, &LaunchObserver::probe, PathProbe{kStep, java.c_str(), present});
  return !present || weigh(s, observer, kPathVariable, entry, folder.c_str(), nullptr);
}

bool pathEntries(Search& s, LaunchObserver* observer) {
  observe(observer, &LaunchObserver::installedSource, kPathVariable);
  // Entries are separated by semicolons outside double quotes; the quotes
  // are no part of them. Neither character can be a trail byte.
  AnsiString entry;
  bool quoted = false;
  for (const char* c = s.input.path;; ++c) {
    if (*c == '"') {
      quoted = !quoted;
    } else if (*c == '\0' || (*c == ';' && !quoted)) {
      if (!entry.empty() && !pathEntry(s, observer, entry.c_str()))
        return false;
      entry.truncate(0);
      if (*c == '\0')
        return true;
    } else if (!entry.append(*c)) {
      return false;
    }
  }
}

bool run(Search& s, LaunchObserver* observer) {
  for (const char* key : kVersionKeys) {
    if (!versionKeys(s, observer, key))
      return false;
  }
  const struct {
    HKEY hive;
    const char* name;
  } hives[] = {{HKEY_LOCAL_MACHINE, kMachineHive}, {HKEY_CURRENT_USER, kUserHive}};
  for (const auto& hive : hives) {
    for (const char* key : kInstallerKeys) {
      if (!installerKeys(s, observer, hive.hive, hive.name, key))
        return false;
    }
  }
  observe(observer, &LaunchObserver::installedSource, kJavaHomeVariable);
  AnsiString javaHome;
  // Quotes, as a user may write them around a folder with spaces, are no
  // part of it.
  for (const char* c = s.input.javaHome; *c; ++c) {
    if (*c != '"' && !javaHome.append(*c))
      return false;
  }
  if (!javaHome.empty() &&
      !weigh(s, observer, kJavaHomeVariable, kJavaHomeVariable, javaHome.c_str(), nullptr))
    return false;
  if (!pathEntries(s, observer))
    return false;
  observe(observer, &LaunchObserver::installedChoice, s.bestIndex, s.bestOrigin.c_str());
  return true;
}

}  // namespace

LaunchFailure findInstalledRuntime(const InstalledRuntimeSearch& search, LaunchObserver* observer,
                                   AnsiString* runtimeHome) {
  Search state(search);
  // The search's own steps are false only when memory ran short.
  if (!run(state, observer))
    return LaunchFailure::noMemory();
  if (!state.bestHome.empty())
    *runtimeHome = static_cast<AnsiString&&>(state.bestHome);
  return LaunchFailure::success();
}
