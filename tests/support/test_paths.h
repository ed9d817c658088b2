#ifndef PELLWORTH_TESTS_SUPPORT_TEST_PATHS_H_
#define PELLWORTH_TESTS_SUPPORT_TEST_PATHS_H_

#include <string>

// A build-machine path as Wine sees it (Z: is the root).
std::string windowsPathOf(const std::string& unixPath);

// The launcher executable built by this tree.
std::string launcherExePath();
// pellworth-check.exe, built by this tree.
std::string checkToolExePath();
// A file of the build tree, relative to its top ("tests/vm/jvm_double.dll").
std::string buildFilePath(const std::string& relative);
// A file of the source tree, relative to its top.
std::string sourceFilePath(const std::string& relative);

#endif  // PELLWORTH_TESTS_SUPPORT_TEST_PATHS_H_
