// Settings copied from a java command line: the launch as java would go.
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/app_folder.h"
#include "tests/support/jvm_double.h"

namespace {

using Strings = std::vector<std::string>;

// The values go into the ini text unquoted and unescaped, so a test sees its parameters exactly as
// written. The main class is given here with dots, while the double's log reports it with slashes:
// app.tools.Main comes back as app/tools/Main.
std::string settings(const std::string& classPath, const std::string& parameters,
                     const std::string& mainClass = "app.tools.Main") {
  return "[Class Path]\r\nClass Path=" + classPath +
         "\r\n[Java Runtime Environment]\r\nVirtual Machine Parameters=" + parameters +
         "\r\nMain Class=" + mainClass + "\r\n";
}

TEST(JavaOptions, ServerTwoTokenOptionsAndAWildcardClassPathReachMain) {
  AppFolder app("tool.exe");
  // The wildcard must expand to the jars alone. The expected class path holds A-app.JAR, whose
  // extension is in capitals, then b-util.jar, though that one is written first, and leaves out
  // notes.txt.
  app.settings(settings("%EXEDIR%\\lib\\*",
                        "-server -Xmx512m --add-opens java.base/java.lang=ALL-UNNAMED"));
  app.write("lib\\b-util.jar", doubleJar({{"app/Util", "nomain"}}));
  app.write("lib\\A-app.JAR", doubleJar({{"app/tools/Main", "main"}}));
  app.write("lib\\notes.txt", "not a jar");
  // Both variants: -server takes the server one.
  app.privateRuntime("jre\\");
  // This second double goes into the same home, as bin\server\jvm.dll beside bin\client\jvm.dll.
  // With both present, the loaded path checked below tells which was chosen.
  app.privateRuntime("jre\\", JvmDoubleVariant::kStandard, "server");

  LaunchOutcome outcome = app.launchWith(" report.txt");

  EXPECT_EQ(outcome.exitCode(), 0u) << outcome.log.content();
  EXPECT_EQ(outcome.told(), Strings());
  const std::string lib = app.folder() + "lib\\";
  // -server has been used up in choosing the library and is not passed on. The two tokens of
  // --add-opens arrive as one option joined by an equals sign.
  EXPECT_EQ(outcome.log.options(),
            Strings({"-Djava.class.path=" + lib + "A-app.JAR;" + lib + "b-util.jar", "-Xmx512m",
                     "--add-opens=java.base/java.lang=ALL-UNNAMED"}));
  std::string loaded = outcome.log.first("loaded").field("path");
  EXPECT_NE(loaded.find("\\bin\\server\\jvm.dll"), std::string::npos) << loaded;
  EXPECT_EQ(outcome.log.first("main").field("class"), "app/tools/Main");
  EXPECT_EQ(outcome.log.arguments(), Strings({"report.txt"}));
}

TEST(JavaOptions, TheLastClassPathWinsAndSplashAndClientAreNotPassed) {
  AppFolder app("tool.exe");
  // No class exists under "nothing", so main can be reached only if the later path, classes,
  // counts. Both paths still appear in the options, in their order.
  app.settings(settings("nothing", "-client -splash:s.png -cp classes -Da=1"));
  app.javaClass("app/tools/Main", "main");
  app.privateRuntime("jre\\");

  LaunchOutcome outcome = app.launchWith("");

  EXPECT_EQ(outcome.exitCode(), 0u) << outcome.log.content();
  EXPECT_EQ(outcome.log.options(),
            Strings({"-Djava.class.path=nothing", "-Djava.class.path=classes", "-Da=1"}));
  EXPECT_EQ(outcome.log.first("main").field("class"), "app/tools/Main");
}

TEST(JavaOptions, AModularApplicationReachesMainFromTheModulePath) {
  // The first form names module and class in -m; the second only adds the module, so the class has
  // to come from the Main Class setting.
  const char* forms[] = {"-p %EXEDIR%\\mods -m app/app.modular.Main",
                         "--module-path %EXEDIR%\\mods --add-modules app"};
  for (const char* parameters : forms) {
    SCOPED_TRACE(parameters);
    AppFolder app("tool.exe");
    app.settings(settings("%EXEDIR%\\lib\\tool.jar", parameters, "app.modular.Main"));
    // The class path jar holds a different class, so finding app/modular/Main there is impossible
    // and it must come from mods.
    app.write("lib\\tool.jar", doubleJar({{"app/Other", "main"}}));
    writeDoubleClassFile(app.folder() + "mods\\app\\", "app/modular/Main", "main");
    app.privateRuntime("jre\\");

    LaunchOutcome outcome = app.launchWith(" x");

    EXPECT_EQ(outcome.exitCode(), 0u) << outcome.log.content();
    EXPECT_EQ(outcome.log.first("main").field("class"), "app/modular/Main");
    EXPECT_EQ(outcome.log.arguments(), Strings({"x"}));
  }
}

TEST(JavaOptions, AJavaFxApplicationWithoutMainIsLaunched) {
  AppFolder app("tool.exe");
  app.settings(settings("%EXEDIR%\\lib\\*", "-Xmx256m", "app.fx.FxApp"));
  app.write("lib\\javafx.jar", doubleJar({{"javafx/application/Application", "fxapplication"}}));
  // The class has no main but extends Application, so the log is expected to hold a launch event
  // instead of a main event.
  app.write("lib\\app.jar",
            doubleJar({{"app/fx/FxApp", "nomain extends javafx/application/Application"}}));
  app.privateRuntime("jre\\");

  LaunchOutcome outcome = app.launchWith(" a b");

  EXPECT_EQ(outcome.exitCode(), 0u) << outcome.log.content();
  EXPECT_EQ(outcome.told(), Strings());
  EXPECT_EQ(outcome.log.first("launch").field("application"), "app/fx/FxApp");
  EXPECT_EQ(outcome.log.arguments(), Strings({"a", "b"}));
}

TEST(JavaOptions, AJavaCommandOnlyOptionEndsWithTheVmsRefusal) {
  AppFolder app("tool.exe");
  // The main class is laid out in classes, so it cannot be the cause of the failure. -jar and
  // app.jar travel on as two separate options, and creating the VM fails.
  app.settings(settings("classes", "-Xmx256m -jar app.jar"));
  app.javaClass("app/tools/Main", "main");
  app.privateRuntime("jre\\");

  LaunchOutcome outcome = app.launchWith("");

  EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
  EXPECT_EQ(outcome.told(), app.told({"JNI exception: failed to create the Java VM.\n"}));
  EXPECT_EQ(outcome.log.options(),
            Strings({"-Djava.class.path=classes", "-Xmx256m", "-jar", "app.jar"}));
}

}  // namespace
