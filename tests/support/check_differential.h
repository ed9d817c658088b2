#ifndef PELLWORTH_TESTS_SUPPORT_CHECK_DIFFERENTIAL_H_
#define PELLWORTH_TESTS_SUPPORT_CHECK_DIFFERENTIAL_H_

#include <string>
#include <vector>

#include "tests/support/app_folder.h"

// The part of a launcher's command line that the launcher passes on: what
// follows its first token (quoted or not), white space at the start trimmed.
std::string launcherCommandTail(const std::string& commandLine);

// Runs pellworth-check on the launcher at `exePath` with the command line's
// tail, that current folder and the launch's environment entries
// ("NAME=value"), and expects it to predict what the launch did: the same
// message box text (for the console twin: what it wrote to standard error),
// or main reached with the VM library that was loaded and the VM options, main
// class and arguments that the double received, or a silent -1. Where the
// VM itself decides (an option it refuses, the double's controls), the check
// sees the launch up to the VM: the same options, and main where the double
// was steered; for a refusal, the check with --start-vm hears it and
// predicts the message; for a missing main without the exception that a real VM
// raises, the real VM's silent end.
void expectCheckToolAgrees(const std::string& exePath, const std::string& commandLine,
                           const std::string& currentDirectory,
                           const std::vector<std::string>& environment,
                           const LaunchOutcome& outcome, bool quietNoMain);

#endif  // PELLWORTH_TESTS_SUPPORT_CHECK_DIFFERENTIAL_H_
