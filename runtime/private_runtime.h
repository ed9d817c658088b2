#ifndef PELLWORTH_RUNTIME_PRIVATE_RUNTIME_H_
#define PELLWORTH_RUNTIME_PRIVATE_RUNTIME_H_

#include "base/ansi_string.h"
#include "launcher/launch_context.h"

// Whether `folder` (ending in a backslash) followed by "bin\java.dll" exists,
// in `present`. False when memory for the path ran short: then nobody knows.
bool hasJavaLibrary(const char* folder, bool* present);

// The launcher's folder with its final backslash. False only when the module
// path cannot be had (reported there).
bool getLauncherFolder(const LaunchContext& context, AnsiString* folder);

// The part of a launcher's `modulePath` up to and including its last
// backslash; `folder` unchanged when it holds none.
bool launcherFolderOfModule(const char* modulePath, AnsiString* folder);

// findPrivateRuntime for the launcher folder given: `launcherFolder` itself,
// then its jre\ subfolder, when it holds bin\java.dll; `runtimeHome`
// unchanged when neither does. False when memory ran short: a runtime
// passed over for that would let the registry choose another one.
bool findPrivateRuntimeIn(const char* launcherFolder, AnsiString* runtimeHome);

// The launcher folder, then its jre\ subfolder, if it holds bin\java.dll.
// True with `runtimeHome` empty when neither does.
bool findPrivateRuntime(const LaunchContext& context, AnsiString* runtimeHome);

#endif  // PELLWORTH_RUNTIME_PRIVATE_RUNTIME_H_
