#ifndef PELLWORTH_RUNTIME_INSTALLED_RUNTIME_H_
#define PELLWORTH_RUNTIME_INSTALLED_RUNTIME_H_

#include <windows.h>

#include "base/ansi_string.h"
#include "common/java_version.h"
#include "common/launch_failure.h"
#include "common/launch_observer.h"

// The search for a runtime that today's installers leave behind, made when
// the settings' own lookup (private runtime, then the registered runtimes)
// found none in the range. Its sources, in their order:
//   1. HKLM Software\JavaSoft\JDK, \JRE and \Java Development Kit: subkeys
//      named by version, with the value JavaHome;
//   2. the installer keys SOFTWARE\Eclipse Adoptium\JDK and \JRE and
//      SOFTWARE\Microsoft\JDK: <version>\<vm>\MSI or \EXE, with the value
//      Path; under HKLM, then HKCU;
//   3. the environment's JAVA_HOME;
//   4. each folder on the environment's PATH whose last part is bin and that
//      holds java.exe: its parent folder.
// Each candidate folder counts only when it is an absolute path (a drive
// letter or a UNC path, without wildcard characters), holds bin\java.dll (or
// jre\bin\java.dll: then that jre folder is the runtime), has a version (the
// key's name for source 1, its release file's JAVA_VERSION for the others)
// inside the range, and a VM library built for the launcher's machine.

extern const char kJavaHomeVariable[];
extern const char kPathVariable[];

struct InstalledRuntimeSearch {
  REGSAM view;             // the registry view of the launcher's bitness
  unsigned short machine;  // the machine that the VM library must be built for
  JavaVersion minimum;
  JavaVersion maximum;
  const char* javaHome;    // the environment's JAVA_HOME ("" when not set)
  const char* path;        // the environment's PATH
};

// The home (ending in a backslash) of the highest candidate in the range,
// the first of equal ones, into `runtimeHome`, which is left unchanged when
// none counts. Nothing is written and nothing is started. A failure when
// memory ran short: a candidate passed over for that would let a lower one
// win. The observer is told each source, each candidate as it is weighed
// (its folder, its probes, its home, then the whole of it) and the choice.
// Without one, a PATH entry whose folder was weighed before with its release
// file's version is passed over unlooked at: it would be the same candidate.
LaunchFailure findInstalledRuntime(const InstalledRuntimeSearch& search, LaunchObserver* observer,
                                   AnsiString* runtimeHome);

#endif  // PELLWORTH_RUNTIME_INSTALLED_RUNTIME_H_
