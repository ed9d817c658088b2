#ifndef PELLWORTH_TESTS_SUPPORT_CHILD_PROCESS_H_
#define PELLWORTH_TESTS_SUPPORT_CHILD_PROCESS_H_

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/message_box_watcher.h"

struct ChildResult {
  bool started = false;
  DWORD startError = 0;
  bool timedOut = false;      // ended by us after the time limit
  DWORD exitCode = 0;         // full 32 bits: -1 is 4294967295
  std::vector<SeenMessageBox> boxes;  // every box it showed, in order
  std::string output;         // its standard output, with captureOutput
};

struct ChildOptions {
  std::string application;       // path of the exe (CreateProcess's first argument)
  std::string commandLine;       // exactly as the child sees it
  std::string currentDirectory;  // empty: ours
  // Extra environment entries "NAME=value"; the child inherits ours plus these,
  // later ones winning. A "NAME" without '=' takes that variable away.
  std::vector<std::string> environment;
  DWORD timeoutMs = 60000;
  // Reads the child's standard output into ChildResult::output.
  bool captureOutput = false;
  // When set: the child's standard error, handed over with STARTF_USESTDHANDLES
  // (an inheritable handle; its standard input and output are then none).
  HANDLE standardError = nullptr;
  // With no standardError: the child gets no standard handles at all, as a
  // program started from Explorer or a shortcut.
  bool noStandardHandles = false;
  // The child's standard input a pipe that holds `input` and then ends.
  bool pipeInput = false;
  std::string input;
  // Called on the watcher thread for each box while it is open.
  std::function<void(const SeenMessageBox&)> onBox;
};

// Starts the program with CreateProcess, closes every message box it shows,
// waits for it to end and reads its exit code. A child that outlives the time
// limit is terminated (only the child that this started).
ChildResult runChild(const ChildOptions& options);

// The part of runChild after a successful CreateProcess, for callers that
// start the child another way: watches its boxes from now on, waits (ending
// it after the time limit), reads the exit code and closes both handles.
void finishChild(const PROCESS_INFORMATION& process, DWORD timeoutMs, MessageBoxWatcher* watcher,
                 ChildResult* result);

// runChild's CreateProcessA takes no path beyond the ANSI limit, nor one that
// the code page cannot hold: the same through CreateProcessW, with one more
// environment entry "NAME=value" and a time limit of a minute; with
// `standardError`, that handle as the child's (as ChildOptions has it).
ChildResult runWideChild(const std::wstring& commandLine, const std::wstring& currentDirectory,
                         const std::wstring& variable, HANDLE standardError = nullptr);

#endif  // PELLWORTH_TESTS_SUPPORT_CHILD_PROCESS_H_
