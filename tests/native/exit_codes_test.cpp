// Java programs that end themselves, on the real VM: the exit status of our
// hosting code (run as the launcher runs it) beside that of `java` for the
// same class.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "gtest/gtest.h"
#include "tests/native/native_scenario.h"

namespace {

struct Ending {
  int status = -1;  // -1: killed or never started
  long milliseconds = 0;
  std::string errors;
};

long millisecondsSince(std::chrono::steady_clock::time_point start) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count());
}

// `java -cp <fixtures> <class>`, its error output kept.
Ending runJava(const std::string& dottedClass) {
  Ending ending;
  char errorsPath[] = "/tmp/pellworth-java-errors-XXXXXX";
  int errors = mkstemp(errorsPath);
  if (errors < 0)
    return ending;
  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    dup2(errors, STDERR_FILENO);
    int none = open("/dev/null", O_WRONLY);
    dup2(none, STDOUT_FILENO);
    execl(PELLWORTH_JAVA_COMMAND, "java", "-cp", PELLWORTH_JAVA_FIXTURES, dottedClass.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
    ending.status = WEXITSTATUS(status);
  ending.milliseconds = millisecondsSince(start);
  close(errors);
  std::ifstream file(errorsPath);
  std::ostringstream content;
  content << file.rdbuf();
  ending.errors = content.str();
  unlink(errorsPath);
  return ending;
}

// The hosting code with the slashed class name, as the launcher runs it.
Ending runHosted(const std::string& slashedClass) {
  NativeScenario scenario;
  scenario.mainClass = slashedClass;
  auto start = std::chrono::steady_clock::now();
  NativeScenarioResult result = runNativeScenario(scenario);
  Ending ending;
  if (result.exited)
    ending.status = result.exitStatus;
  ending.milliseconds = millisecondsSince(start);
  ending.errors = result.errors;
  return ending;
}

struct ExitCase {
  const char* what;
  const char* slashedClass;
  int java;      // what `java` gives
  int launcher;  // what the launcher gives; -1 shows as 255 here
  const char* errorText;  // in both error outputs
  long atLeastMs;
};

TEST(ExitCodes, ProgramsThatEndThemselvesThroughOurHostingCodeAndThroughJava) {
  const ExitCase cases[] = {
      {"System.exit(7) from main", "app/ExitSeven", 7, 7, "", 0},
      {"System.exit(3) from another thread while main runs", "app/ExitFromThread", 3, 3, "", 0},
      {"non-daemon threads run 2 s after main", "app/Lingering", 0, 0, "", 2000},
      {"uncaught exception in a non-daemon thread", "app/ThreadThrows", 0, 0,
       "Exception in thread \"Thread-0\" java.lang.IllegalStateException: thrown by a thread", 300},
      {"Runtime.halt(5) from main", "app/Halt", 5, 5, "", 0},
      // Where the launcher differs from java: every failure is -1.
      {"an exception out of main", "app/Thrower", 1, 255,
       "java.lang.IllegalStateException: thrown by main", 0},
      {"no main(String[])", "app/NoMain", 1, 255, "", 0},
  };
  std::ostringstream table;
  table << "| Java program | java | launcher |\n|---|---|---|\n";
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dotted = c.slashedClass;
    for (char& ch : dotted) {
      if (ch == '/')
        ch = '.';
    }
    Ending java = runJava(dotted);
    Ending hosted = runHosted(c.slashedClass);
    EXPECT_EQ(java.status, c.java) << java.errors;
    EXPECT_EQ(hosted.status, c.launcher) << hosted.errors;
    EXPECT_NE(java.errors.find(c.errorText), std::string::npos) << java.errors;
    EXPECT_NE(hosted.errors.find(c.errorText), std::string::npos) << hosted.errors;
    EXPECT_GE(java.milliseconds, c.atLeastMs);
    EXPECT_GE(hosted.milliseconds, c.atLeastMs);
    // Well short of main's 20 s sleep: the exit from the thread ended it.
    EXPECT_LT(hosted.milliseconds, 15000);
    table << "| " << c.what << " | " << java.status << " | " << hosted.status << " |\n";
  }
  std::cout << table.str();
}

}  // namespace
