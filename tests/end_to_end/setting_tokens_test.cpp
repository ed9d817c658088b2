// %EXEDIR% and %NAME% in the settings, as a launch from another current
// folder (a file association, a shortcut without "Start in") meets them.
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/app_folder.h"
#include "tests/support/child_process.h"
#include "tests/support/json_value.h"
#include "tests/support/jvm_double.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

namespace {

using Strings = std::vector<std::string>;

const char kMainClassNotFound[] = "Could not find the main class app/tools/Main.\n";

// The program in lib\app.jar and the splash beside the exe, named through
// %EXEDIR% or relative to the current folder; the launch starts in a
// documents folder elsewhere with a document as its argument, as a
// double-click on the document does.
TEST(SettingTokens, FromAnotherCurrentFolderTheLaunchersFolderIsFound) {
  const struct {
    const char* classPath;
    const char* splash;
    bool found;
  } cases[] = {
      {"%EXEDIR%\\lib\\app.jar", "%EXEDIR%\\splash.bmp", true},
      {"%exedir%\\lib\\app.jar", "%ExeDir%\\splash.bmp", true},
      {"lib\\app.jar", "splash.bmp", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.classPath);
    AppFolder app("tool.exe");
    app.settings(std::string("[Class Path]\r\nClass Path=") + c.classPath +
                 "\r\n[Java Runtime Environment]\r\nMain Class=app.tools.Main\r\n"
                 "[Display]\r\nSplash Screen=" + c.splash + "\r\n");
    app.write("lib\\app.jar", doubleJar({{"app/tools/Main", "main"}}));
    app.bitmap("splash.bmp", 120, 80);
    app.privateRuntime("jre\\");
    const std::string documents = app.root() + "documents\\";
    makeFolders(documents);
    const std::string document = documents + "report.txt";

    LaunchOutcome outcome = app.launch(app.quotedExe() + " \"" + document + "\"", documents);

    // The launcher's folder without its final backslash, then the rest.
    std::string folder = app.folder();
    folder.pop_back();
    if (c.found) {
      EXPECT_EQ(outcome.exitCode(), 0u);
      EXPECT_EQ(outcome.boxTexts(), Strings());
      EXPECT_EQ(outcome.log.options(), Strings({"-Djava.class.path=" + folder + "\\lib\\app.jar"}));
      EXPECT_EQ(outcome.log.arguments(), Strings({document}));
      EXPECT_TRUE(outcome.splashVisibleInMain()) << outcome.log.content();
    } else {
      EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
      EXPECT_EQ(outcome.boxTexts(), Strings({kMainClassNotFound}));
      // No splash: the box has no owner.
      ASSERT_EQ(outcome.boxes.size(), 1u);
      EXPECT_EQ(outcome.boxes[0].ownerClass, "");
    }
  }
}

// An environment variable reaches the VM inside the option that names it,
// its space kept by the option's quotes. Text that names no variable
// reaches it as written, and so does a % inside a variable's value.
TEST(SettingTokens, EnvironmentVariablesReachTheVmParameters) {
  AppFolder app("tool.exe");
  app.settings(
      "[Class Path]\r\nClass Path=classes;%TOOL_EXTRA%\r\n"
      "[Java Runtime Environment]\r\n"
      "Virtual Machine Parameters=-Xmx64m \"-Dlog.dir=%TOOL_DATA%\\Tool\\logs\" "
      "-Dkeep=%TOOL_NOT_SET% -Dratio=50%% -Dtext=%TOOL_PERCENT%\r\n"
      "Main Class=app.tools.Main\r\n");
  app.javaClass("app/tools/Main", "main");
  app.privateRuntime("jre\\");
  LaunchOptions options;
  options.environment = {"TOOL_DATA=C:\\Users\\Ann Lee\\AppData\\Local",
                         "TOOL_EXTRA=C:\\Shared\\extra.jar", "TOOL_PERCENT=%TOOL_DATA%"};

  LaunchOutcome outcome = app.launchWithOptions(app.quotedExe(), options);

  EXPECT_EQ(outcome.exitCode(), 0u);
  EXPECT_EQ(outcome.log.options(),
            Strings({"-Djava.class.path=classes;C:\\Shared\\extra.jar", "-Xmx64m",
                     "-Dlog.dir=C:\\Users\\Ann Lee\\AppData\\Local\\Tool\\logs",
                     "-Dkeep=%TOOL_NOT_SET%", "-Dratio=50%%", "-Dtext=%TOOL_DATA%"}));
}

// The demo's sample as cmake/stage_sample.sh makes it (staged in this tree
// by the build), the launcher as hello.exe and no runtime, started from
// another folder: its splash is up when the missing runtime is told, and
// pellworth-check, asked about that current folder, finds the program in
// lib\hello.jar with its main method.
TEST(SettingTokens, TheSampleRunsFromAnotherCurrentFolder) {
  AppFolder app("hello.exe", "Hello\\");
  for (const char* file : {"hello.ini", "splash.bmp", "lib\\hello.jar"}) {
    std::string content = readFile(buildFilePath(std::string("tests/end_to_end/sample/") + file));
    ASSERT_FALSE(content.empty()) << file;
    app.write(file, content);
  }
  const std::string elsewhere = app.root() + "elsewhere\\";
  makeFolders(elsewhere);

  LaunchOutcome outcome = app.launch(app.quotedExe() + " \"first argument\" second", elsewhere);

  EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0].text.find("Java Runtime Environment (JRE) not found. Please download "
                                       "and install JRE (minimum 1.8)"),
            0u)
      << outcome.boxes[0].text;
  EXPECT_EQ(outcome.boxes[0].ownerClass, "SplashScreenWindow");
  EXPECT_TRUE(outcome.boxes[0].ownerVisible);

  ChildOptions check;
  check.application = checkToolExePath();
  check.commandLine = "\"" + check.application + "\" --json --cwd \"" + elsewhere + "\" " +
                      app.quotedExe();
  check.captureOutput = true;
  ChildResult checked = runChild(check);
  JsonValue report;
  std::string error;
  ASSERT_TRUE(parseJson(checked.output, &report, &error)) << error << "\n" << checked.output;
  ASSERT_EQ(report["classPath"].items.size(), 1u);
  const JsonValue& entry = report["classPath"].items[0];
  EXPECT_EQ(entry["resolved"].string, app.folder() + "lib\\hello.jar");
  EXPECT_EQ(entry["kind"].string, "jar");
  EXPECT_TRUE(entry["holdsMainClass"].boolean);
  EXPECT_TRUE(report["mainMethodFound"].boolean);
  EXPECT_EQ(report["splash"]["fullPath"].string, app.folder() + "splash.bmp");
  EXPECT_TRUE(report["splash"]["loads"].boolean);
  EXPECT_EQ(report["problems"].items.size(), 0u) << checked.output;
  EXPECT_EQ(report["notes"].items.size(), 0u) << checked.output;
}

}  // namespace
