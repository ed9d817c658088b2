#ifndef PELLWORTH_TESTS_SUPPORT_TEST_PATHS_H_
#define PELLWORTH_TESTS_SUPPORT_TEST_PATHS_H_

#include <string>

// A build-machine path as Wine sees it (Z: is the root).
std::string windowsPathOf(const std::string& unixPath);

// The launcher under test, built by this tree: the windowed one, or its
// console twin when PELLWORTH_TEST_CONSOLE_TWIN=1 (a suite run once more
// against the twin).
std::string launcherExePath();
bool testingConsoleTwin();
// The console twin built by this tree, whatever the run tests.
std::string consoleLauncherExePath();
// pellworth-check.exe, built by this tree.
std::string checkToolExePath();
// A file of the build tree, relative to its top ("tests/vm/jvm_double.dll").
std::string buildFilePath(const std::string& relative);
// A file of the source tree, relative to its top.
std::string sourceFilePath(const std::string& relative);

#endif  // PELLWORTH_TESTS_SUPPORT_TEST_PATHS_H_
