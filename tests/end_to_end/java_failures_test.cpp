#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/app_folder.h"

namespace {

using Strings = std::vector<std::string>;

const char kSettings[] =
    "[Class Path]\r\nClass Path=classes\r\n"
    "[Java Runtime Environment]\r\nMain Class=app.tools.Main\r\n"
    "[Display]\r\nSplash Screen=splash.bmp\r\n";

// An application whose main class the double describes as `description`.
void layOut(const AppFolder& scenario, const std::string& description) {
  scenario.settings(kSettings);
  scenario.bitmap("splash.bmp", 200, 100);
  scenario.privateRuntime("");
  if (!description.empty())
    scenario.javaClass("app/tools/Main", description);
}

// Started from Explorer: no error output. What the check tool foresees is a
// launch from a command prompt, where Java's own description is no box.
LaunchOutcome launchWithoutErrorOutput(const AppFolder& scenario) {
  LaunchOptions options;
  options.withoutErrorOutput = true;
  options.foreseeable = false;
  return scenario.launchWithOptions(scenario.quotedExe(), options);
}

struct DescribedCase {
  const char* name;
  const char* description;  // of the main class; "" for none
  std::string box;          // the windowed launcher's one box without an error output
};

// What Java prints on its error output becomes the one box when there is
// none, owned by the splash; with an error output (the command prompt's 2>)
// Java writes it there and no box shows, as in the console twin.
TEST(JavaFailures, WithoutAnErrorOutputJavasDescriptionIsTheBox) {
  const DescribedCase cases[] = {
      {"main throws", "main throws",
       "Exception in thread \"main\" java.lang.RuntimeException: thrown by app.tools.Main.main\r\n"},
      {"no main method", "nomain", "Exception in thread \"main\" java.lang.NoSuchMethodError: main\r\n"},
      // The class's own absence: message 13 as it always was.
      {"main class absent", "", "Could not find the main class app/tools/Main.\n"},
      {"no main method and nothing pending", "nomain quiet",
       "No main method found in specified class.\n"},
  };
  for (const DescribedCase& c : cases) {
    SCOPED_TRACE(c.name);
    AppFolder scenario("tool.exe");
    layOut(scenario, c.description);

    LaunchOutcome with = scenario.launchWith();
    EXPECT_EQ(with.exitCode(), kLaunchFailed);
    if (scenario.console()) {
      // The console twin never shows a box (the launch checks it): Java's
      // words and its own go to its error output, as before.
      EXPECT_NE(with.errorOutput.find(c.box), std::string::npos) << with.errorOutput;
      continue;
    }
    LaunchOutcome without = launchWithoutErrorOutput(scenario);
    EXPECT_EQ(without.exitCode(), kLaunchFailed);
    bool javaDescribes = c.box.compare(0, 9, "Exception") == 0;
    ASSERT_EQ(without.boxTexts(), Strings({c.box})) << without.log.content();
    EXPECT_EQ(without.boxes[0].title, "Error");
    EXPECT_EQ(without.boxes[0].ownerClass, "SplashScreenWindow");
    EXPECT_TRUE(without.boxes[0].ownerVisible);
    EXPECT_EQ(without.errorOutput, "");
    if (javaDescribes) {
      EXPECT_EQ(with.boxTexts(), Strings());
      EXPECT_EQ(with.errorOutput, c.box);
    } else {
      EXPECT_EQ(with.boxTexts(), Strings({c.box}));
    }
  }
}

// A main that shows a window of its own and goes on running (an event
// loop): the splash goes within a short time of that window; a main that
// shows nothing keeps the splash until it returns.
TEST(SplashWhileMainRuns, GoesWhenTheProgramShowsAWindowAndOnlyThen) {
  const struct {
    const char* name;
    const char* description;
    bool splashGoes;
  } cases[] = {
      {"main shows a window", "main window watchsplash 1000 sleeps 200", true},
      {"main shows nothing", "main watchsplash 600", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppFolder scenario("tool.exe");
    layOut(scenario, c.description);

    LaunchOutcome outcome = scenario.launchWith();

    EXPECT_EQ(outcome.exitCode(), 0u) << outcome.log.content();
    EXPECT_EQ(outcome.splashVisibleInMain(), !scenario.console());
    std::vector<JvmDoubleEvent> watched = outcome.log.all("splash");
    ASSERT_EQ(watched.size(), 2u) << outcome.log.content();
    bool stays = !scenario.console() && !c.splashGoes;
    EXPECT_EQ(watched[1].field("visible"), stays ? "1" : "0") << outcome.log.content();
    if (!scenario.console() && c.splashGoes)
      EXPECT_LT(std::stoi(watched[1].field("ms")), 1000) << outcome.log.content();
    // Either way nothing is left of it by the time the VM goes.
    EXPECT_EQ(outcome.log.first("destroy").field("splash"), "0");
  }
}

}  // namespace
