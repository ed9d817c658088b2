// The java command's forms, as the launcher rewrites them, on every real VM
// found here.
#include "config/java_options.h"

#include <iostream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/native/native_scenario.h"

namespace {

using Tokens = std::vector<std::string>;

// Must stay above kModules, which is built from it: constants in one source file are initialized
// in the order they are written.
const std::string kForms = PELLWORTH_JAVA_FORMS;
const std::string kModules = kForms + "/modules";

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Runs the launch on each VM; `check` looks at each result.
template <typename Check>
void onEveryVm(const Tokens& parameters, const std::string& mainClass, const Tokens& arguments,
               Check check) {
  std::vector<std::string> vms = realVmLibraries();
  // With an empty list the loop would check nothing and the test would pass.
  ASSERT_FALSE(vms.empty());
  for (const std::string& vm : vms) {
    std::cout << "[ VM ] " << vm << "\n";
    NativeScenario scenario;
    scenario.jvmLibrary = vm;
    scenario.vmOptions = parameters;
    // Makes the child pass the parameters through readJavaOptions before the VM starts, so callers
    // may use the java command's own forms, such as "-p" followed by a path.
    scenario.asVmParameters = true;
    scenario.mainClass = mainClass;
    scenario.arguments = arguments;
    NativeScenarioResult result = runNativeScenario(scenario);
    SCOPED_TRACE(vm);
    EXPECT_TRUE(result.exited) << result.errors;
    // Called while the trace is in scope, so a failure inside the check names the VM it happened
    // on.
    check(result);
  }
}

TEST(JavaOptionsOnRealVms, EveryRewrittenOptionIsAccepted) {
  // As a packager copies them from a java command line and a library's
  // documentation, in the two-token forms that the VM itself refuses.
  const Tokens parameters = {
      "-server", "-Xmx512m", "--add-opens", "java.base/java.lang=ALL-UNNAMED",
      "--add-exports", "java.base/sun.nio.ch=ALL-UNNAMED", "-p", kModules,
      "--add-modules", "app", "--add-reads", "app=ALL-UNNAMED", "--upgrade-module-path",
      kModules, "--patch-module", "app=" + kForms + "/empty", "--limit-modules",
      "java.base,app", "--enable-native-access", "ALL-UNNAMED", "-splash:splash.png",
      "-client", "-server", "-cp", PELLWORTH_JAVA_FIXTURES, "-Dapp.order=rewritten"};
  // The first entry is the class path the child puts in front, which the rewriting skips. After
  // it, each two-token form is joined with "=", so "--add-reads", "app=ALL-UNNAMED" becomes one
  // option; -p is spelled --module-path, and -cp becomes a second java.class.path. The -server,
  // -client and -splash options are not handed to the VM.
  const Tokens passed = {
      "-Djava.class.path=" PELLWORTH_JAVA_CLASS_PATH, "-Xmx512m",
      "--add-opens=java.base/java.lang=ALL-UNNAMED", "--add-exports=java.base/sun.nio.ch=ALL-UNNAMED",
      "--module-path=" + kModules, "--add-modules=app", "--add-reads=app=ALL-UNNAMED",
      "--upgrade-module-path=" + kModules, "--patch-module=app=" + kForms + "/empty",
      "--limit-modules=java.base,app", "--enable-native-access=ALL-UNNAMED",
      "-Djava.class.path=" PELLWORTH_JAVA_FIXTURES, "-Dapp.order=rewritten"};
  onEveryVm(parameters, "app/tools/Main", {}, [&](const NativeScenarioResult& result) {
    EXPECT_EQ(result.passedOptions, passed);
    // The -server and -client switches are gone from the options but leave their mark as the order
    // in which VM variants are tried.
    EXPECT_TRUE(result.serverFirst);
    EXPECT_TRUE(result.started) << result.errors;
    EXPECT_TRUE(result.invoked) << result.errors;
    // The property is the last parameter, so seeing its value in main shows that the list survived
    // the rewriting to its end.
    EXPECT_TRUE(contains(result.output, "main ran\norder rewritten\n")) << result.output;
  });
}

TEST(JavaOptionsOnRealVms, AModularApplicationReachesMainInItsNamedModule) {
  // Three ways to name the module: with its main class, by itself, and as a root module only. The
  // launch takes the main class from the scenario in each case.
  const Tokens forms[] = {
      {"--module-path", kModules, "-m", "app/app.modular.Main"},
      {"-p", kModules, "--module=app"},
      {"--module-path", kModules, "--add-modules", "app"},
  };
  for (const Tokens& parameters : forms) {
    SCOPED_TRACE(::testing::PrintToString(parameters));
    onEveryVm(parameters, "app/modular/Main", {"x", "y"}, [](const NativeScenarioResult& result) {
      EXPECT_TRUE(result.invoked) << result.errors;
      // The Java program prints the module it runs in; "app" shows that it was loaded from the
      // module path and not from the class path.
      EXPECT_TRUE(contains(result.output, "module app args 2\n")) << result.output;
    });
  }
}

TEST(JavaOptionsOnRealVms, AWildcardClassPathReachesMain) {
  const std::string jars = kForms + "/wild-jars";
  onEveryVm({"-cp", jars + "/*"}, "app/wild/Wild", {}, [&](const NativeScenarioResult& result) {
    // -cp is the only parameter, so its rewritten form comes last. The wildcard turns into the
    // jar's full path, and the upper-case .JAR suffix counts as a jar.
    EXPECT_EQ(result.passedOptions.back(), "-Djava.class.path=" + jars + "/wild.JAR");
    EXPECT_TRUE(result.invoked) << result.errors;
    EXPECT_TRUE(contains(result.output, "wild main from " + jars + "/wild.JAR\n"))
        << result.output;
  });
}

TEST(JavaOptionsOnRealVms, AJavaFxApplicationWithoutMainIsLaunched) {
  // FxApp has no main of its own; the expected line shows that it is launched under its dotted
  // name with both arguments.
  const std::string fx = kForms + "/fx-classes";
  onEveryVm({"-cp", fx}, "app/fx/FxApp", {"first", "second"},
            [](const NativeScenarioResult& result) {
              EXPECT_TRUE(result.invoked) << result.errors;
              EXPECT_TRUE(result.reports.empty());
              EXPECT_TRUE(contains(result.output, "launch app.fx.FxApp args first,second\n"
                                                  "fx start\n"))
                  << result.output;
            });
  // Another class without main, with JavaFX at hand: the VM's own error, as
  // without JavaFX.
  onEveryVm({"-cp", fx}, "app/fx/FxNoMain", {}, [](const NativeScenarioResult& result) {
    EXPECT_FALSE(result.invoked);
    EXPECT_TRUE(result.silent);
    EXPECT_TRUE(result.reports.empty());
    EXPECT_TRUE(contains(result.errors, "java.lang.NoSuchMethodError")) << result.errors;
    // No launch line may appear: having JavaFX on the class path does not turn a class without
    // main into an application.
    EXPECT_FALSE(contains(result.output, "launch")) << result.output;
  });
}

}  // namespace
