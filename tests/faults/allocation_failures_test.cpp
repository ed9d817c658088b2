// Every allocation of a launch made to fail in turn, one fresh process each,
// with the launcher built on tests/faults/failing_heap.cpp.
#include <stdlib.h>

#include <iostream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "common/messages.h"
#include "tests/support/app_folder.h"
#include "tests/support/launcher_kind.h"
#include "tests/support/test_paths.h"

namespace {

using Strings = std::vector<std::string>;

// Of the launcher under test: windowed, or the console twin.
std::string failingLauncher() {
  return windowsPathOf(testingConsoleTwin() ? PELLWORTH_FAILING_HEAP_CONSOLE_EXE_UNIX_PATH
                                            : PELLWORTH_FAILING_HEAP_EXE_UNIX_PATH);
}

// A message box that a failed allocation may rightly end a launch with.
struct AllowedBox {
  std::string text;
  bool vmLoaded;           // whether the VM library is loaded by the time it shows
  bool vmCreated = false;  // ...and the VM created
};

// One launch to sweep, and what its clean run does.
struct Sweep {
  std::string arguments;      // the command line after the exe's quoted path
  bool reachesMain = false;   // the clean run calls main
  Strings mainArguments;      // ...with these
  Strings vmOptions;          // ...in a VM created with these
  std::vector<AllowedBox> boxes;  // the clean run's box (if any) comes first
  Strings environment;            // more for the launch, "NAME=value"
  // Main throws: a run that calls it fails, and shows Java's description
  // (boxes[0]) or, when its memory is what failed, nothing.
  bool mainThrows = false;
  // The windowed launcher starts without an error output (the console twin
  // keeps its own, where Java writes).
  bool withoutErrorOutput = false;
};

// The number after `prefix` at the start of a line of `text`, -1 without one.
long numberAfter(const std::string& text, const std::string& prefix) {
  size_t at = text.rfind(prefix);
  if (at == std::string::npos || (at > 0 && text[at - 1] != '\n'))
    return -1;
  return atol(text.c_str() + at + prefix.size());
}

std::string joined(const Strings& texts) {
  std::string all;
  for (const std::string& text : texts)
    all += "[" + text + "] ";
  return all;
}

// What every run must show: no crash, no hang, nothing written (the fixture
// checks that), and either main with exactly the clean run's arguments and
// options, or -1 with no box or one that fits the failure.
void checkRun(const Sweep& sweep, const LaunchOutcome& outcome) {
  const JvmDoubleLog& log = outcome.log;
  EXPECT_FALSE(outcome.process.timedOut);
  // Anything but 0 and -1 is an exception code: the launcher crashed.
  ASSERT_TRUE(outcome.exitCode() == 0 || outcome.exitCode() == kLaunchFailed)
      << "exit code 0x" << std::hex << outcome.exitCode();
  // The entry point returned: the clean-up ran to its end.
  EXPECT_GE(numberAfter(outcome.output, "allocations "), 0) << outcome.output;

  if (log.has("main") && sweep.mainThrows) {
    EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
    EXPECT_EQ(log.arguments(), sweep.mainArguments);
    const Strings told = outcome.told();
    if (!told.empty())
      EXPECT_EQ(told, toldFor(outcome.console, {sweep.boxes.at(0).text}));
    EXPECT_TRUE(log.has("destroyed")) << log.content();
    return;
  }
  if (log.has("main")) {
    EXPECT_TRUE(sweep.reachesMain) << log.content();
    EXPECT_EQ(outcome.exitCode(), 0u);
    EXPECT_EQ(log.arguments(), sweep.mainArguments);
    EXPECT_EQ(log.options(), sweep.vmOptions);
    // The runtime that the clean run takes, never another one.
    EXPECT_EQ(log.first("loaded").field("variant"), "standard");
    EXPECT_EQ(outcome.told(), Strings());
    EXPECT_TRUE(log.has("destroyed")) << log.content();
    return;
  }
  EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
  const Strings told = outcome.told();
  ASSERT_LE(told.size(), 1u) << joined(told);
  if (told.empty()) {
    // The silent failures come before the VM library is loaded, or once the
    // VM exists, when the arguments cannot be made Java strings; between
    // the two, every failure has its message.
    EXPECT_TRUE(!log.has("loaded") || log.has("created")) << log.content();
    return;
  }
  const std::string& text = told[0];
  for (const AllowedBox& allowed : sweep.boxes) {
    if (toldFor(outcome.console, {allowed.text}) == told) {
      EXPECT_EQ(log.has("loaded"), allowed.vmLoaded) << text << "\n" << log.content();
      EXPECT_EQ(log.has("created"), allowed.vmCreated) << text << "\n" << log.content();
      return;
    }
  }
  ADD_FAILURE() << "a box that this failure should not show: [" << text << "]";
}

// Counts the allocations K of a clean run, then fails each of them in turn.
void sweepAllocations(const AppFolder& app, const Sweep& sweep) {
  const std::string commandLine = app.quotedExe() + sweep.arguments;
  LaunchOptions options;
  // The failing heap tells its count on the standard output.
  options.pipedStreams = true;
  options.environment = sweep.environment;
  options.environment.push_back("PELLWORTH_FAIL_ALLOCATION=0");
  options.withoutErrorOutput = sweep.withoutErrorOutput && !app.console();
  // What the check foresees is a launch with an error output.
  options.foreseeable = !options.withoutErrorOutput;
  LaunchOutcome clean = app.launchWithOptions(commandLine, options);
  long count = numberAfter(clean.output, "allocations ");
  EXPECT_GT(count, 0) << clean.output;
  EXPECT_EQ(clean.exitCode(), sweep.reachesMain && !sweep.mainThrows ? 0u : kLaunchFailed);
  EXPECT_EQ(clean.log.has("main"), sweep.reachesMain) << clean.log.content();
  if (sweep.mainThrows && options.withoutErrorOutput)
    EXPECT_EQ(clean.told(), app.told({sweep.boxes.at(0).text}));
  else if (sweep.reachesMain)
    EXPECT_EQ(clean.told(), Strings());
  else
    EXPECT_EQ(clean.told(), app.told({sweep.boxes.at(0).text}));
  checkRun(sweep, clean);
  if (::testing::Test::HasFailure())
    return;

  options.foreseeable = false;
  for (long failing = 1; failing <= count; ++failing) {
    std::string number = std::to_string(failing);
    options.environment = sweep.environment;
    options.environment.push_back("PELLWORTH_FAIL_ALLOCATION=" + number);
    LaunchOutcome outcome = app.launchWithOptions(commandLine, options);
    std::string told = "allocation " + number + " of ";
    size_t at = outcome.output.find(told);
    SCOPED_TRACE(at == std::string::npos
                     ? "allocation " + number + " was never made"
                     : outcome.output.substr(at, outcome.output.find('\n', at) - at));
    EXPECT_NE(at, std::string::npos) << outcome.output;
    checkRun(sweep, outcome);
  }
  std::cout << "[ allocations ] " << count << " in a clean run, each failed once\n";
}

std::string jreNotFound(const std::string& requirement) {
  std::string format = messages::kJreNotFoundFormat;
  return format.replace(format.find("%s"), 2, requirement);
}

std::string jvmNotFound(const std::string& home) {
  std::string format = messages::kJvmNotFoundFormat;
  return format.replace(format.find("%s"), 2, home);
}

const char kVmNotCreated[] = "JNI exception: failed to create the Java VM.\n";
// The main class name made into a Java string.
const char kMainClassStringFailed[] = "Failed to load Main Class: app/tools/Main.\n";

const char kSplashSettings[] = "[Display]\r\nSplash Screen=splash.bmp\r\n";

// A private runtime, the splash, VM parameters and arguments; a server VM
// beside the client one and an installed runtime registered as well, which
// only a wrong turn would take.
TEST(AllocationFailures, TypicalLaunchWithAPrivateRuntime) {
  AppFolder app("tool.exe", "app\\", failingLauncher());
  app.settings(std::string("[Class Path]\r\nClass Path=classes\r\n"
                                "[Java Runtime Environment]\r\n"
                                "Virtual Machine Parameters=-Xmx64m \"-Dapp.title=My Tool\"\r\n"
                                "Main Class=app.tools.Main\r\nMinimum Version=1.4\r\n") +
                    kSplashSettings);
  app.bitmap("splash.bmp", 120, 80);
  app.javaClass("app/tools/Main", "main");
  std::string home = app.privateRuntime("jre\\");
  app.privateRuntime("jre\\", JvmDoubleVariant::kWithHelper, "server");
  std::string decoy = app.installedRuntime("jre1.8.0_40", JvmDoubleVariant::kWithHelper);
  app.registerRuntime("1.8.0_40", decoy.c_str());

  Sweep sweep;
  sweep.arguments = " report.txt \"two words\" -x";
  sweep.reachesMain = true;
  sweep.mainArguments = {"report.txt", "two words", "-x"};
  sweep.vmOptions = {"-Djava.class.path=classes", "-Xmx64m", "-Dapp.title=My Tool"};
  sweep.boxes = {
      {jvmNotFound(home), false}, {kVmNotCreated, true}, {kMainClassStringFailed, true, true}};
  sweepAllocations(app, sweep);
}

// The tokens of the class path, the VM parameters and the splash, expanded
// from the launcher's folder and the environment.
TEST(AllocationFailures, SettingTokens) {
  AppFolder app("tool.exe", "app\\", failingLauncher());
  app.settings("[Class Path]\r\nClass Path=%EXEDIR%\\classes\r\n"
               "[Java Runtime Environment]\r\n"
               "Virtual Machine Parameters=\"-Dlog.dir=%TOOL_LOGS%\\Tool\" -Dkeep=%TOOL_UNSET%\r\n"
               "Main Class=app.tools.Main\r\n"
               "[Display]\r\nSplash Screen=%EXEDIR%\\splash.bmp\r\n");
  app.bitmap("splash.bmp", 120, 80);
  app.javaClass("app/tools/Main", "main");
  std::string home = app.privateRuntime("jre\\");
  std::string folder = app.folder();
  folder.pop_back();

  Sweep sweep;
  sweep.environment = {"TOOL_LOGS=C:\\Users\\Ann Lee\\logs"};
  sweep.reachesMain = true;
  sweep.vmOptions = {"-Djava.class.path=" + folder + "\\classes",
                     "-Dlog.dir=C:\\Users\\Ann Lee\\logs\\Tool", "-Dkeep=%TOOL_UNSET%"};
  sweep.boxes = {
      {jvmNotFound(home), false}, {kVmNotCreated, true}, {kMainClassStringFailed, true, true}};
  sweepAllocations(app, sweep);
}

// Main throws, and the windowed launcher has no error output: the
// description that Java's words are made into, and the box that shows it.
TEST(AllocationFailures, JavaFailureWithoutAnErrorOutput) {
  AppFolder app("tool.exe", "app\\", failingLauncher());
  app.settings(std::string("[Class Path]\r\nClass Path=classes\r\n"
                           "[Java Runtime Environment]\r\nMain Class=app.tools.Main\r\n") +
               kSplashSettings);
  app.bitmap("splash.bmp", 120, 80);
  app.javaClass("app/tools/Main", "main throws");
  std::string home = app.privateRuntime("jre\\");

  Sweep sweep;
  sweep.arguments = " report.txt";
  sweep.reachesMain = true;
  sweep.mainThrows = true;
  sweep.withoutErrorOutput = true;
  sweep.mainArguments = {"report.txt"};
  sweep.boxes = {{"Exception in thread \"main\" java.lang.RuntimeException: thrown by "
                  "app.tools.Main.main\r\n",
                  true, true},
                 {jvmNotFound(home), false},
                 {kVmNotCreated, true},
                 {kMainClassStringFailed, true, true}};
  sweepAllocations(app, sweep);
}

// Settings copied from a java command line: a wildcard class path, -server
// and a two-token module option, read as the java command reads them.
TEST(AllocationFailures, JavaCommandForms) {
  AppFolder app("tool.exe", "app\\", failingLauncher());
  app.settings("[Class Path]\r\nClass Path=%EXEDIR%\\lib\\*\r\n"
               "[Java Runtime Environment]\r\n"
               "Virtual Machine Parameters=-server -Xmx64m --add-opens "
               "java.base/java.lang=ALL-UNNAMED\r\n"
               "Main Class=app.tools.Main\r\n");
  app.write("lib\\b.jar", doubleJar({{"app/Util", "nomain"}}));
  app.write("lib\\a.jar", doubleJar({{"app/tools/Main", "main"}}));
  std::string home = app.privateRuntime("jre\\");
  app.privateRuntime("jre\\", JvmDoubleVariant::kStandard, "server");
  std::string lib = app.folder() + "lib\\";

  Sweep sweep;
  sweep.reachesMain = true;
  sweep.vmOptions = {"-Djava.class.path=" + lib + "a.jar;" + lib + "b.jar", "-Xmx64m",
                     "--add-opens=java.base/java.lang=ALL-UNNAMED"};
  sweep.boxes = {
      {jvmNotFound(home), false}, {kVmNotCreated, true}, {kMainClassStringFailed, true, true}};
  sweepAllocations(app, sweep);
}

// No private runtime, and the one registered runtime too old.
TEST(AllocationFailures, JavaRuntimeNotFound) {
  AppFolder app("tool.exe", "app\\", failingLauncher());
  app.settings(std::string("[Class Path]\r\nClass Path=classes\r\n"
                                "[Java Runtime Environment]\r\n"
                                "Main Class=app.tools.Main\r\nMinimum Version=1.6\r\n") +
                    kSplashSettings);
  app.bitmap("splash.bmp", 120, 80);
  std::string old = app.installedRuntime("jre1.5.0_22");
  app.registerRuntime("1.5.0_22", old.c_str());

  Sweep sweep;
  sweep.arguments = " report.txt";
  // Without memory for the requirement phrase, or for the text of the box.
  sweep.boxes = {{jreNotFound("minimum 1.6"), false}, {jreNotFound(""), false}, {"", false}};
  sweepAllocations(app, sweep);
}

// A class path of 1 MiB, read through ever larger buffers, and two registered
// runtimes of which the higher must be taken.
TEST(AllocationFailures, OneMebibyteClassPath) {
  AppFolder app("tool.exe", "app\\", failingLauncher());
  std::string classPath = "classes";
  for (int i = 0; classPath.size() < 1024 * 1024; ++i)
    classPath += ";lib\\library-number-" + std::to_string(i) + "-of-a-large-application.jar";
  classPath.resize(1024 * 1024);
  app.settings("[Class Path]\r\nClass Path=" + classPath +
                    "\r\n[Java Runtime Environment]\r\n"
                    "Main Class=app.tools.Main\r\nMinimum Version=1.6\r\n" +
                    kSplashSettings);
  app.bitmap("splash.bmp", 120, 80);
  app.javaClass("app/tools/Main", "main");
  std::string newer = app.installedRuntime("jre1.8.0_40");
  std::string older = app.installedRuntime("jre1.7.0_80", JvmDoubleVariant::kWithHelper);
  // Registered without the final backslash, which the lookup adds.
  app.registerRuntime("1.8.0_40", newer.substr(0, newer.size() - 1).c_str());
  app.registerRuntime("1.7.0_80", older.c_str());

  Sweep sweep;
  sweep.arguments = " big";
  sweep.reachesMain = true;
  sweep.mainArguments = {"big"};
  sweep.vmOptions = {"-Djava.class.path=" + classPath};
  // A registry lookup without memory finds no runtime.
  sweep.boxes = {{jreNotFound("minimum 1.6"), false},
                 {jreNotFound(""), false},
                 {jvmNotFound(newer), false},
                 {kVmNotCreated, true},
                 {kMainClassStringFailed, true, true}};
  sweepAllocations(app, sweep);
}

// No private runtime and none registered in the range: the search for
// installed runtimes weighs a JDK key and JAVA_HOME, both lower and with the
// helper, and a bin folder on PATH, the one to take. Memory that runs short
// must never let a lower one win.
TEST(AllocationFailures, InstalledRuntimeSearch) {
  AppFolder app("tool.exe", "app\\", failingLauncher());
  app.settings("[Class Path]\r\nClass Path=classes\r\n"
               "[Java Runtime Environment]\r\nMain Class=app.tools.Main\r\nMinimum Version=11\r\n");
  app.javaClass("app/tools/Main", "main");
  app.registerRuntime("1.8.0_40", app.installedRuntime("jre1.8.0_40").c_str());
  std::string keyed = app.installedRuntime("jdk-11", JvmDoubleVariant::kWithHelper);
  app.installers().setString(HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\JDK\\11.0.2", "JavaHome",
                             keyed);
  std::string javaHome = app.installedRuntime("jdk-17", JvmDoubleVariant::kWithHelper);
  EXPECT_TRUE(writeFile(javaHome + "release", "JAVA_VERSION=\"17.0.9\"\n"));
  std::string onPath = app.installedRuntime("jdk-21", JvmDoubleVariant::kStandard, "server");
  EXPECT_TRUE(writeFile(onPath + "release", "JAVA_VERSION=\"21.0.5\"\n"));
  EXPECT_TRUE(writeFile(onPath + "bin\\java.exe", ""));

  Sweep sweep;
  sweep.environment = {"JAVA_HOME=" + javaHome, "PATH=C:\\windows;\"" + onPath + "bin\""};
  sweep.reachesMain = true;
  sweep.vmOptions = {"-Djava.class.path=classes"};
  // A list of the registered runtimes that memory ran short for ends the
  // lookup as it always did, with no runtime found; the search is not made.
  sweep.boxes = {{jvmNotFound(onPath), false},
                 {jreNotFound("minimum 11"), false},
                 {kVmNotCreated, true},
                 {kMainClassStringFailed, true, true}};
  sweepAllocations(app, sweep);
}

}  // namespace
