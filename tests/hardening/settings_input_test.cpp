// Settings files that a careless packager or a broken installer leaves behind:
// huge values, stray NUL bytes, a lone byte order mark, old Mac line ends.
#include <algorithm>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "common/messages.h"
#include "tests/hardening/launchable_settings.h"
#include "tests/support/app_folder.h"
#include "tests/support/test_registry.h"

namespace {

using Strings = std::vector<std::string>;

// The size that the tests below call huge. It also sets the room in profileValue, which must hold
// more than the longest value read through it.
const size_t kMebibyte = 1024 * 1024;

// wvsprintfA writes at most 1023 characters: a message about a huge value
// shows its beginning.
std::string shownMessage(const char* format, const std::string& text) {
  std::string message;
  // Each %s takes the same text and everything else is copied as it stands, so this suits only
  // formats whose one kind of placeholder is %s.
  for (const char* p = format; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      message += text;
      // Steps onto the 's'; the loop's own step then passes it.
      ++p;
    } else {
      message += *p;
    }
  }
  // The cut comes after the text is put in, so the format's own words count towards the 1023
  // characters. A shorter message comes back whole.
  return message.substr(0, 1023);
}

std::string profileValue(const std::string& file, const char* section, const char* key) {
  // The room is 2 MiB and 16 bytes, because the function cuts a value that does not fit instead of
  // failing.
  std::string buffer(2 * kMebibyte + 16, '\0');
  DWORD length = GetPrivateProfileStringA(section, key, "", &buffer[0],
                                          static_cast<DWORD>(buffer.size()), file.c_str());
  // The returned length leaves out the terminating zero, so the unused rest of the buffer is
  // dropped here.
  return buffer.substr(0, length);
}

struct SettingsCase {
  const char* name;
  // A std::string, since several cases hold zero bytes that would end a C string early.
  std::string bytes;
  // Empty: the launch runs main; otherwise the one message box.
  std::string message;
};

// The launcher adds no rule of its own to the profile function: what it reads
// is what GetPrivateProfileStringA gives, whatever the file looks like.
TEST(HardeningSettings, MalformedFilesGiveTheProfileFunctionsValuesOrTheirMessage) {
  const std::string good = launchableSettings("Virtual Machine Parameters=-Dmode=x\r\n");
  std::string crOnly;
  for (char c : good) {
    if (c != '\n')
      crOnly += c;
  }
  // Built by count: the literal "\0" converted to a string would be empty.
  const std::string nul(1, '\0');
  // The case with a NUL after the class path writes its own first section and takes the rest of
  // the good settings from the first line end that stands before a bracket. The binary noise is
  // given its length of 16 because it holds zero bytes: 8 up to the line feed, 4 up to the
  // carriage return, 4 letters.
  const SettingsCase cases[] = {
      {"only a UTF-8 byte order mark", "\xEF\xBB\xBF", messages::kClassPathMissing},
      {"only a UTF-16 byte order mark", "\xFF\xFE", messages::kClassPathMissing},
      {"a byte order mark before good settings", "\xEF\xBB\xBF" + good, ""},
      {"carriage returns alone as line ends", crOnly, ""},
      {"a NUL byte after the class path",
       "[Class Path]\r\nClass Path=classes" + nul + "junk\r\n" + good.substr(good.find("\r\n[")),
       ""},
      {"a NUL byte as the first byte", nul + good, messages::kClassPathMissing},
      {"NUL bytes only", std::string(64, '\0'), messages::kClassPathMissing},
      {"binary noise", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), messages::kClassPathMissing},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so that no settings or log of an earlier one are read.
    AppFolder app;
    app.privateRuntime("jre\\");
    app.javaClass("app/Main", "main");
    app.settings(c.bytes);

    LaunchOutcome outcome = app.launchWith(" -nosplash");

    if (c.message.empty()) {
      EXPECT_EQ(outcome.exitCode(), 0u);
      EXPECT_EQ(outcome.told(), Strings());
      Strings options = outcome.log.options();
      // The next check takes the first element, so an empty list has to end the test here.
      ASSERT_FALSE(options.empty()) << outcome.log.content();
      // The expected class path is asked of the profile function on the same file, not written
      // down, so the check holds however the system treats the mark, the NUL or the line ends.
      EXPECT_EQ(options[0],
                "-Djava.class.path=" + profileValue(app.settingsPath(), "Class Path", "Class Path"));
      EXPECT_EQ(outcome.log.first("main").field("class"), "app/Main");
    } else {
      EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
      EXPECT_EQ(outcome.told(), app.told({c.message}));
      // The missing class path has to be noticed before the launch gets as far as the VM library.
      EXPECT_FALSE(outcome.log.has("loaded")) << "the VM library was loaded";
    }
  }
}

// A value of 1 MiB in each key: read whole (the buffer doubles as long as it
// is full), passed on whole, or reported with the beginning of its text.
TEST(HardeningSettings, ValuesOfOneMebibyteAreReadWhole) {
  const std::string filler(kMebibyte, 'y');
  {
    SCOPED_TRACE("class path and one VM parameter of 1 MiB");
    AppFolder app;
    app.privateRuntime("jre\\");
    app.javaClass("app/Main", "main");
    // The real folder comes first, so app.Main is still found although the second entry names
    // nothing that the test made.
    std::string classPath = "classes;" + filler;
    // The huge parameter stands between two short ones: -Dlast=2 arrives as an option of its own
    // only if splitting goes on correctly after 1 MiB.
    std::string parameter = "-Dbig=" + filler;
    app.settings("[Class Path]\r\nClass Path=" + classPath +
                 "\r\n[Java Runtime Environment]\r\nMain Class=app.Main\r\n"
                 "Virtual Machine Parameters=-Dfirst=1 " + parameter + " -Dlast=2\r\n");
    LaunchOutcome outcome = app.launchWith(" -nosplash");
    EXPECT_EQ(outcome.exitCode(), 0u);
    Strings options = outcome.log.options();
    // The class path and the three parameters.
    ASSERT_EQ(options.size(), 4u);
    // Compared inside EXPECT_TRUE so that a failure prints the length and not two texts of 1 MiB.
    EXPECT_TRUE(options[0] == "-Djava.class.path=" + classPath) << options[0].size();
    EXPECT_EQ(options[1], "-Dfirst=1");
    EXPECT_TRUE(options[2] == parameter) << options[2].size();
    EXPECT_EQ(options[3], "-Dlast=2");
  }
  {
    SCOPED_TRACE("1 MiB of VM parameters, ten thousand options");
    AppFolder app;
    app.privateRuntime("jre\\");
    app.javaClass("app/Main", "main");
    // Each option is logged by the double: ten thousand keep the test quick.
    const std::string value(100, 'v');
    std::string parameters;
    int count = 0;
    // An option takes 105 characters and the digits of its number, so the loop ends after 9631 of
    // them, numbered 0 to 9630. The count is then one more than the last number.
    while (parameters.size() < kMebibyte)
      parameters += "-Dp" + std::to_string(count++) + "=" + value + " ";
    app.settings(launchableSettings("Virtual Machine Parameters=" + parameters + "\r\n"));
    LaunchOutcome outcome = app.launchWith(" -nosplash");
    EXPECT_EQ(outcome.exitCode(), 0u);
    Strings options = outcome.log.options();
    // One more than the count, for the class path in front; the blank after the last parameter
    // must not add an empty option.
    ASSERT_EQ(options.size(), static_cast<size_t>(count) + 1);
    EXPECT_EQ(options[1], "-Dp0=" + value);
    EXPECT_EQ(options.back(), "-Dp" + std::to_string(count - 1) + "=" + value);
  }
  {
    SCOPED_TRACE("splash settings of 1 MiB");
    AppFolder app;
    app.privateRuntime("jre\\");
    app.javaClass("app/Main", "main");
    app.settings(launchableSettings() + "[Display]\r\nSplash Screen=" + filler +
                 ".bmp\r\nSplash Screen Shadow=true" + filler + "\r\n");
    // Launched without -nosplash, unlike the other tests here, because the splash settings are
    // what is tried. The launch has to succeed silently, with no splash visible.
    LaunchOutcome outcome = app.launchWith();
    EXPECT_EQ(outcome.exitCode(), 0u);
    EXPECT_EQ(outcome.told(), Strings());
    EXPECT_EQ(outcome.log.first("splash").field("visible"), "0");
  }
}

TEST(HardeningSettings, HugeMainClassesAreReportedWithTheBeginningOfTheirName) {
  const size_t lengths[] = {64 * 1024, kMebibyte};
  for (size_t length : lengths) {
    SCOPED_TRACE(length);
    AppFolder app;
    app.privateRuntime("jre\\");
    app.javaClass("app/Main", "main");
    // "app." takes 4 characters, so the whole name is exactly as long as the case says.
    std::string name = "app." + std::string(length - 4, 'M');
    app.settings("[Class Path]\r\nClass Path=classes\r\n[Java Runtime Environment]\r\nMain Class=" +
                 name + "\r\n");
    LaunchOutcome outcome = app.launchWith(" -nosplash");
    EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
    // The name in the JVM's form; its one dot is the one after "app".
    std::string slashed = "app/" + name.substr(4);
    EXPECT_EQ(outcome.told(),
              app.told({shownMessage(messages::kMainClassNotFoundFormat, slashed)}));
    // Only the first 57 characters, up to the end of the error's name, are compared.
    EXPECT_EQ(outcome.errorOutput.compare(0, 57,
                                          "Exception in thread \"main\" java.lang.NoClassDefFoundError"),
              0) << outcome.errorOutput.substr(0, 100);
    Strings found = outcome.log.foundClassNames();
    // The message shows a cut name, but the lookup must have been made with the whole one.
    EXPECT_TRUE(std::find(found.begin(), found.end(), slashed) != found.end());
  }
}

// Version texts of 1 MiB: the digits after a megabyte of noise still count,
// and a run of a million digits saturates instead of wrapping round.
TEST(HardeningSettings, VersionTextsOfOneMebibyte) {
  // No runtime is added here and the app folder gets none of its own, so each case ends in the
  // message that quotes the requirement as the launcher understood it.
  TestRuntimeRegistry registry;
  const std::string noise(kMebibyte, 'x');
  // A million nines become 2147483647, the largest 32-bit signed integer. An empty text leaves its
  // bound out of the requirement.
  const struct {
    std::string minimum;
    std::string maximum;
    std::string requirement;
  } cases[] = {
      {noise + "1.9", "", "minimum 1.9"},
      {"", std::string(kMebibyte, '9'), "maximum 2147483647"},
      {noise + "1.9", noise + "1.9", "between 1.9 and 1.9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requirement);
    AppFolder app;
    app.settings(launchableSettings("Minimum Version=" + c.minimum + "\r\nMaximum Version=" +
                                    c.maximum + "\r\n"));
    LaunchOutcome outcome = app.launchWith(" -nosplash");
    EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
    EXPECT_EQ(outcome.told(),
              app.told({shownMessage(messages::kJreNotFoundFormat, c.requirement)}));
  }
}

}  // namespace
