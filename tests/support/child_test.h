#ifndef PELLWORTH_TESTS_SUPPORT_CHILD_TEST_H_
#define PELLWORTH_TESTS_SUPPORT_CHILD_TEST_H_

#include <functional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

// Some behaviour can only be seen from a process of its own: under another
// code page, or from an exe stored under another name. These run one test of
// this test exe (or of a copy of it) in a child process.

struct ChildTestResult {
  ChildResult process;
  // The child's own report names the test as run: a filter that matched
  // nothing would also exit with 0.
  bool ran = false;
  bool passed() const { return process.started && ran && process.exitCode == 0; }
};

// The path of this test exe.
std::string thisExePath();
// "Suite.Name" of the test that is running.
std::string currentTestName();

// Runs `test` ("Suite.Name", DISABLED_ ones too) of the exe at `exe`, which is
// this test exe or a copy of it, with extra environment entries; `onBox` as
// in ChildOptions.
ChildTestResult runTestInChild(const std::string& exe, const std::string& test,
                               const std::vector<std::string>& environment = {},
                               std::function<void(const SeenMessageBox&)> onBox = nullptr);

#endif  // PELLWORTH_TESTS_SUPPORT_CHILD_TEST_H_
