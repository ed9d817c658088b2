#include "tests/support/test_paths.h"

std::string windowsPathOf(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  for (char& c : path) {
    if (c == '/')
      c = '\\';
  }
  return path;
}

std::string launcherExePath() {
  return windowsPathOf(PELLWORTH_EXE_UNIX_PATH);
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
