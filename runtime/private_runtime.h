#ifndef PELLWORTH_RUNTIME_PRIVATE_RUNTIME_H_
#define PELLWORTH_RUNTIME_PRIVATE_RUNTIME_H_

#include "launcher/ansi_string.h"
#include "launcher/launch_context.h"

// True when a directory search for `path`, used as it is, yields an entry of
// any kind.
bool pathExists(const char* path);

// `folder` (ending in a backslash) followed by "bin\java.dll" exists.
bool hasJavaLibrary(const char* folder);

// The launcher's folder with its final backslash. False only when the module
// path cannot be had (reported there).
bool getLauncherFolder(const LaunchContext& context, AnsiString* folder);

// The part of `modulePath` up to and including its last backslash; `folder`
// unchanged when it holds none.
bool launcherFolderOf(const char* modulePath, AnsiString* folder);

// `launcherFolder` itself, then its jre\ subfolder, when it holds
// bin\java.dll; `runtimeHome` unchanged when neither does.
bool findRuntimeUnder(const char* launcherFolder, AnsiString* runtimeHome);

// The launcher folder, then its jre\ subfolder, if it holds bin\java.dll.
// True with `runtimeHome` empty when neither does.
bool findPrivateRuntime(const LaunchContext& context, AnsiString* runtimeHome);

#endif  // PELLWORTH_RUNTIME_PRIVATE_RUNTIME_H_
