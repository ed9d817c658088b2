#include "launcher/launch_plan.h"

#include <windows.h>

#include <string>
#include <vector>

#include "common/error_report.h"
#include "gtest/gtest.h"
#include "tests/support/fake_host.h"
#include "tests/support/jvm_double.h"
#include "tests/support/recording_observer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_registry.h"

namespace {

using Lines = std::vector<std::string>;

// An application folder beside a launcher tool.exe that the host names: the
// settings file tool.ini and whatever runtimes a case lays out.
struct Plan {
  // Its path ends in a separator: cases append "bin\\..." to it directly, and cut the last
  // character to get the value of %EXEDIR%.
  TempFolder folder;
  TempFolder elsewhere;  // runtimes that are not private
  TestRuntimeRegistry registered;
  TestInstallerRegistry installers;
  FakeHost host;
  RecordingObserver observer;
  LaunchContext context;

  Plan() { host.modulePath = folder.file("tool.exe"); }

  // Both parameters go into their section as raw text, so a caller sets several keys by joining
  // them with "\r\n". A second call has to replace the file: the kMainClass case below uses that
  // to drop the Main Class line.
  void settings(const std::string& runtime, const std::string& display = "") {
    folder.write("tool.ini", "[Class Path]\r\nClass Path=app.jar\r\n[Java Runtime Environment]\r\n" +
                                 runtime + "\r\n[Display]\r\n" + display + "\r\n");
  }
  LaunchFailure run() { return planLaunch(host, &observer, context); }
  std::string message(const LaunchFailure& failure) { return formatFailure(failure).c_str(); }
};

const char kMain[] = "Main Class=app.tools.Main";

// Where the runtime comes from, in the plan's order: the first source that has
// one in the range wins, and the VM library of that runtime is loaded.
TEST(PlanLaunch, TakesTheRuntimeOfTheFirstSourceThatHasOne) {
  enum Source { kPrivate, kRegistered, kInstalled, kNone };
  for (Source source : {kPrivate, kRegistered, kInstalled, kNone}) {
    SCOPED_TRACE(source);
    Plan plan;
    plan.settings(std::string(kMain) + "\r\nMinimum Version=17");
    std::string home;
    // A lower runtime in every later source: never taken in place of the first.
    if (source == kPrivate) {
      home = plan.folder.path();
      installJvmDouble(home, JvmDoubleVariant::kStandard);
    }
    if (source <= kRegistered) {
      std::string registered = plan.elsewhere.file("registered\\");
      installJvmDouble(registered, JvmDoubleVariant::kStandard, "server");
      plan.registered.addRuntime("17.0.2", registered.c_str());
      if (source == kRegistered)
        home = registered;
    }
    if (source <= kInstalled) {
      std::string installed = plan.elsewhere.file("jdk-21\\");
      installJvmDouble(installed, JvmDoubleVariant::kStandard, "server");
      plan.elsewhere.write("jdk-21\\release", "JAVA_VERSION=\"21.0.5\"\n");
      plan.host.environment["JAVA_HOME"] = installed;
      if (source == kInstalled)
        home = installed;
    }
    LaunchFailure failure = plan.run();
    const char* names[] = {"private", "registered", "installed", "none"};
    EXPECT_EQ(plan.observer.lines("runtime"), Lines({std::string(names[source]) + " " + home}));
    if (source == kNone) {
      ASSERT_TRUE(failure.isMessage());
      EXPECT_EQ(failure.shownMessage(), Message::kJreNotFound);
      EXPECT_STREQ(failure.text(), "minimum 17");
      EXPECT_EQ(plan.host.libraryLoaded, "");
      continue;
    }
    EXPECT_FALSE(failure.failed()) << plan.message(failure);
    std::string library = home + (source == kPrivate ? "bin\\client\\jvm.dll" : "bin\\server\\jvm.dll");
    EXPECT_EQ(plan.host.libraryLoaded, library);
    EXPECT_STREQ(plan.context.vmLibraryPath.c_str(), library.c_str());
    EXPECT_EQ(plan.observer.lines("vmLibrary"), Lines({library}));
    EXPECT_STREQ(plan.context.mainClass.c_str(), "app/tools/Main");
    // A source after the one that gave the runtime is never looked at.
    EXPECT_EQ(plan.observer.lines("registeredChoice").empty(), source == kPrivate);
    EXPECT_EQ(plan.observer.lines("installedChoice").empty(), source != kInstalled);
  }
}

// The VM parameters as the java command reads them: -server orders the VM
// libraries, and the options that the VM gets are the rewritten ones.
TEST(PlanLaunch, TheVmParametersChooseTheVmLibraryAsJavaDoes) {
  const struct {
    const char* parameters;
    const char* library;
  } cases[] = {
      {"-Xmx64m", "bin\\client\\jvm.dll"},
      {"-server -Xmx64m", "bin\\server\\jvm.dll"},
      {"-server -client", "bin\\client\\jvm.dll"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    Plan plan;
    plan.settings(std::string(kMain) + "\r\nVirtual Machine Parameters=" + c.parameters +
                  " -p mods");
    std::string home = plan.folder.path();
    installJvmDouble(home, JvmDoubleVariant::kStandard);
    installJvmDouble(home, JvmDoubleVariant::kStandard, "server");
    EXPECT_FALSE(plan.run().failed());
    EXPECT_EQ(plan.observer.lines("vmLibrary"), Lines({home + c.library}));
    EXPECT_EQ(plan.context.vmOptions.at(plan.context.vmOptions.count() - 1), "--module-path=mods");
  }
}

TEST(PlanLaunch, ShowsTheSplashUnlessSuppressedOrAConsoleLauncher) {
  const struct {
    const char* label;
    std::vector<std::string> arguments;
    bool wantsSplash;
    const char* decision;
    // Whether [Display] is read at all; the bitmap and the shadow can reach the host only then.
    bool displayRead;
  } cases[] = {
      {"shown", {"report.txt"}, true, "shown", true},
      {"-nosplash", {"-nosplash", "report.txt"}, true, "suppressed", false},
      {"/nosplash", {"/nosplash"}, true, "suppressed", false},
      {"console", {"report.txt"}, false, "console", false},
  };
  // No runtime is laid out, so these launches cannot succeed and their result is dropped. The
  // splash decision is recorded all the same.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Plan plan;
    plan.settings(kMain, "Splash Screen=%EXEDIR%\\splash.bmp\r\nSplash Screen Shadow=true");
    plan.host.arguments = c.arguments;
    plan.host.wantsSplashScreen = c.wantsSplash;
    (void)plan.run();
    EXPECT_EQ(plan.observer.lines("splash"), Lines({c.decision}));
    std::string bitmap = plan.folder.file("splash.bmp");
    // The expected path also proves that %EXEDIR% was expanded before the host got it.
    EXPECT_EQ(plan.host.splashShown, c.displayRead ? bitmap : "");
    EXPECT_EQ(plan.host.splashShadow, c.displayRead);
    // The switch still reaches main.
    ASSERT_EQ(plan.context.arguments.count(), static_cast<int>(c.arguments.size()));
    EXPECT_STREQ(plan.context.arguments.at(0).c_str(), c.arguments[0].c_str());
    bool displayRead = false;
    // A setting line starts with its section in brackets, and 9 is the length of "[Display]".
    for (const std::string& line : plan.observer.lines("setting"))
      displayRead = displayRead || line.compare(0, 9, "[Display]") == 0;
    EXPECT_EQ(displayRead, c.displayRead);
  }
  Plan none;
  none.settings(kMain);
  (void)none.run();
  // Without a Splash Screen value the decision has a name of its own, apart from "suppressed" and
  // "console".
  EXPECT_EQ(none.observer.lines("splash"), Lines({"notConfigured"}));
  EXPECT_EQ(none.host.splashShown, "");
}

// Each way a plan fails, as the launch reports it; the plan stops at it.
TEST(PlanLaunch, StopsAtTheFirstFailure) {
  enum Case { kArguments, kModulePath, kClassPath, kMainClass, kJvm, kLoad };
  for (Case c : {kArguments, kModulePath, kClassPath, kMainClass, kJvm, kLoad}) {
    SCOPED_TRACE(c);
    Plan plan;
    plan.settings(kMain);
    if (c == kClassPath)
      plan.folder.write("tool.ini", "[Java Runtime Environment]\r\nMain Class=app.Main\r\n");
    if (c == kMainClass)
      plan.settings("Minimum Version=1.8");
    // A private runtime without a VM library, or with one that fails to load.
    plan.folder.write("bin\\java.dll", "");
    if (c == kLoad)
      installJvmDouble(plan.folder.path(), JvmDoubleVariant::kStandard);
    plan.host.argumentsRunShort = c == kArguments;
    plan.host.modulePathError = c == kModulePath ? ERROR_NO_UNICODE_TRANSLATION : 0;
    plan.host.loadError = ERROR_BAD_EXE_FORMAT;
    LaunchFailure failure = plan.run();
    ASSERT_TRUE(failure.failed());
    switch (c) {
      case kArguments:
        EXPECT_TRUE(failure.isNoMemory());
        EXPECT_TRUE(plan.observer.all().empty());
        break;
      case kModulePath:
        EXPECT_EQ(failure.shownMessage(), Message::kModulePath);
        EXPECT_EQ(failure.code(), ERROR_NO_UNICODE_TRANSLATION);
        EXPECT_TRUE(plan.observer.all().empty());
        break;
      case kClassPath:
        EXPECT_EQ(failure.shownMessage(), Message::kClassPathMissing);
        EXPECT_TRUE(plan.observer.lines("settings").empty());
        break;
      case kMainClass:
        EXPECT_EQ(failure.shownMessage(), Message::kMainClassMissing);
        EXPECT_TRUE(plan.observer.lines("privateRuntime").empty());
        break;
      case kJvm:
        EXPECT_EQ(failure.shownMessage(), Message::kJvmNotFound);
        EXPECT_EQ(std::string(failure.text()), plan.folder.path());
        EXPECT_EQ(plan.observer.lines("vmLibrary"), Lines({""}));
        EXPECT_EQ(plan.host.libraryLoaded, "");
        break;
      case kLoad:
        EXPECT_EQ(failure.shownMessage(), Message::kVmLibraryLoad);
        EXPECT_EQ(plan.host.libraryLoaded, plan.folder.file("bin\\client\\jvm.dll"));
        break;
    }
  }
}

// What the plan tells of the settings: each value as read and, where tokens
// may stand, as expanded; then the whole, with the class path the VM takes.
TEST(PlanLaunch, TellsTheSettingsAsReadAndAsExpanded) {
  Plan plan;
  plan.host.environment["LOGS"] = "C:\\Logs";
  // Written directly, without a [Display] section, so that both splash settings are read as empty.
  plan.folder.write("tool.ini",
                    "[Class Path]\r\nClass Path=%EXEDIR%\\app.jar\r\n[Java Runtime Environment]\r\n"
                    "Virtual Machine Parameters=-Dlogs=%LOGS% -Djava.class.path=other.jar\r\n" +
                        std::string(kMain) + "\r\n");
  (void)plan.run();
  // %EXEDIR% expands without the final separator, so it is cut here; the expected value then adds
  // "\\app.jar".
  std::string exeDir = plan.folder.path().substr(0, plan.folder.path().size() - 1);
  // The order is the order of reading. A value that may hold tokens shows " -> " and its
  // expansion, even when both are empty; the others show the value alone.
  EXPECT_EQ(plan.observer.lines("setting"),
            Lines({"[Display] Splash Screen= -> ", "[Display] Splash Screen Shadow=",
                   "[Class Path] Class Path=%EXEDIR%\\app.jar -> " + exeDir + "\\app.jar",
                   "[Java Runtime Environment] Virtual Machine Parameters=-Dlogs=%LOGS% "
                   "-Djava.class.path=other.jar -> -Dlogs=C:\\Logs -Djava.class.path=other.jar",
                   "[Java Runtime Environment] Main Class=app.tools.Main",
                   "[Java Runtime Environment] Minimum Version=",
                   "[Java Runtime Environment] Maximum Version="}));
  // The -Djava.class.path among the VM parameters wins over Class Path, so the summary names
  // other.jar and not app.jar.
  EXPECT_EQ(plan.observer.lines("settings"), Lines({"app/tools/Main other.jar"}));
}

}  // namespace
