// Java programs that end themselves, on the jvm.dll double under Wine: the
// exit code of the real launcher for each, which is what `java` gives for the
// same program (the native exit_codes test holds that against the real VM).
#include <windows.h>

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/app_folder.h"

namespace {

using Strings = std::vector<std::string>;

struct EndingCase {
  const char* what;
  const char* mainSteps;  // the class description for the double
  DWORD exitCode;
  const char* lastEvent;  // the double's last event
};

const char kSettings[] =
    "[Class Path]\r\nClass Path=classes\r\n"
    "[Java Runtime Environment]\r\nMain Class=app.Main\r\n"
    "[Display]\r\nSplash Screen=splash.bmp\r\n";

TEST(ExitCodes, AJavaProgramThatEndsItselfGivesTheExitCodeThatJavaGives) {
  const EndingCase cases[] = {
      {"System.exit(7) from main", "main exits 7", 7, "exit status=7"},
      {"System.exit(3) from another thread while main runs", "main exiter 300 3 sleeps 20000", 3,
       "exit status=3"},
      {"Runtime.halt(5) from main", "main halts 5", 5, "halt status=5"},
      {"an uncaught exception in a non-daemon thread", "main thrower 300", 0, "destroyed"},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.what);
    AppFolder app;
    app.settings(kSettings);
    app.bitmap("splash.bmp", 120, 80);
    app.privateRuntime("jre\\");
    app.javaClass("app/Main", c.mainSteps);

    LaunchOptions options;
    options.programExitCodes = {c.exitCode};
    LaunchOutcome outcome = app.launchWithOptions(app.quotedExe() + " one", options);

    EXPECT_EQ(outcome.exitCode(), c.exitCode);
    EXPECT_EQ(outcome.told(), Strings());
    EXPECT_EQ(outcome.log.arguments(), Strings({"one"}));
    ASSERT_FALSE(outcome.log.events().empty());
    EXPECT_EQ(eventIndex(outcome.log, c.lastEvent),
              static_cast<int>(outcome.log.events().size()) - 1)
        << outcome.log.content();
    // main never returned: the process ended inside it.
    EXPECT_EQ(outcome.log.has("returned"), c.exitCode == 0) << outcome.log.content();
  }
}

// The process lives on after main until the program's last non-daemon thread
// has ended, as under `java`.
TEST(ExitCodes, NonDaemonThreadsKeepTheProcessUntilTheyEndThenZero) {
  AppFolder app;
  app.settings(kSettings);
  app.bitmap("splash.bmp", 120, 80);
  app.privateRuntime("jre\\");
  app.javaClass("app/Main", "main thread 2000 thread 2000");

  ULONGLONG start = GetTickCount64();
  LaunchOutcome outcome = app.launchWith("");
  ULONGLONG elapsed = GetTickCount64() - start;

  EXPECT_EQ(outcome.exitCode(), 0u);
  EXPECT_GE(elapsed, 2000u);
  const JvmDoubleLog& log = outcome.log;
  // Both threads end after main has returned, and before the VM is gone.
  int ended = 0;
  for (const JvmDoubleEvent& event : log.events())
    ended += event.name == "thread" && event.rest == "ended" ? 1 : 0;
  EXPECT_EQ(ended, 2) << log.content();
  EXPECT_LT(log.indexOf("returned"), eventIndex(log, "thread ended")) << log.content();
  EXPECT_EQ(log.events().back().name, "destroyed") << log.content();
}

// What a packager sees of a launch that ends silently: the launcher is a
// windowed program, but an error output handed to it (as `tool.exe 2>
// errors.txt` in a command prompt does, with STARTF_USESTDHANDLES) reaches
// the VM, whose descriptions of exceptions land in the file.
TEST(ExitCodes, ARedirectedErrorOutputHoldsWhatTheVmPrinted) {
  AppFolder app;
  app.settings(kSettings);
  app.privateRuntime("jre\\");
  app.javaClass("app/Main", "main thrower 0 sleeps 300 throws");

  LaunchOutcome outcome = app.launchWith(" -nosplash");

  EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
  EXPECT_EQ(outcome.told(), Strings());
  EXPECT_EQ(outcome.errorOutput,
            "Exception in thread \"Thread-0\" java.lang.RuntimeException: thrown by Thread-0\r\n"
            "Exception in thread \"main\" java.lang.RuntimeException: thrown by app.Main.main\r\n");
}

}  // namespace
