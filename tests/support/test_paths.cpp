/*
 * Turns the Unix paths compiled in as macros into Wine paths, by which tests start the programs
 * and open files. Each path goes through windowsPathOf, and launcherExePath reads the environment
 * anew at each call.
 */
#include "tests/support/test_paths.h"

#include <windows.h>

std::string windowsPathOf(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  for (char& c : path) {
    if (c == '/')
      c = '\\';
  }
  return path;
}

std::string launcherExePath() {
  return testingConsoleTwin() ? consoleLauncherExePath() : windowsPathOf(PELLWORTH_EXE_UNIX_PATH);
}

bool testingConsoleTwin() {
  char value[4];
  // The result is the length without the terminator: unset gives 0 and "10" gives 2, so only "1"
  // passes.
  return GetEnvironmentVariableA("PELLWORTH_TEST_CONSOLE_TWIN", value, sizeof(value)) == 1 &&
         value[0] == '1';
}

std::string consoleLauncherExePath() {
  return windowsPathOf(PELLWORTH_CONSOLE_EXE_UNIX_PATH);
}

std::string checkToolExePath() {
  return windowsPathOf(PELLWORTH_CHECK_EXE_UNIX_PATH);
}

std::string buildFilePath(const std::string& relative) {
  return windowsPathOf(std::string(PELLWORTH_BINARY_UNIX_DIR) + "/" + relative);
}

std::string sourceFilePath(const std::string& relative) {
  return windowsPathOf(std::string(PELLWORTH_SOURCE_UNIX_DIR) + "/" + relative);
}
