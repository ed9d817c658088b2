/*
 * Runs one test of a test exe in a child process and decides from gtest's XML report whether that
 * test really ran. The report goes to a temporary folder that lives until the function returns, so
 * it is read before then.
 */
#include "tests/support/child_test.h"

#include <windows.h>

#include <utility>

#include "gtest/gtest.h"
#include "tests/support/temp_folder.h"

std::string thisExePath() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // For a path that does not fit, GetModuleFileNameA returns the buffer size; that gives "" here
  // instead of a cut path.
  return std::string(path, length < MAX_PATH ? length : 0);
}

std::string currentTestName() {
  // gtest has a current test only while one runs, so calling this outside a test would dereference
  // null.
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  return std::string(test->test_suite_name()) + "." + test->name();
}

ChildTestResult runTestInChild(const std::string& exe, const std::string& test,
                               const std::vector<std::string>& environment,
                               std::function<void(const SeenMessageBox&)> onBox) {
  TempFolder reportFolder;
  std::string report = reportFolder.file("report.xml");
  ChildOptions options;
  options.application = exe;
  options.commandLine = "\"" + exe +
                        "\" --gtest_brief=1 --gtest_also_run_disabled_tests --gtest_filter=" +
                        test + " --gtest_output=xml:" + report;
  options.environment = environment;
  options.onBox = std::move(onBox);
  ChildTestResult result;
  result.process = runChild(options);

  std::string name = test.substr(test.find('.') + 1);
  std::string xml = readFile(report);
  size_t entry = xml.find("<testcase name=\"" + name + "\"");
  // The status must stand before the '>' that closes this test's own tag, or a later test's status
  // would count.
  result.ran = entry != std::string::npos &&
               xml.find("status=\"run\"", entry) < xml.find('>', entry);
  return result;
}
