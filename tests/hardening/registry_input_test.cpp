// Registered runtimes as a broken installer or a hostile user leaves them,
// read by the real launcher.
#include <map>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "common/messages.h"
#include "tests/hardening/launchable_settings.h"
#include "tests/support/app_folder.h"
#include "tests/support/test_registry.h"

namespace {

using Strings = std::vector<std::string>;

// Every key and value under HKLM\Software\JavaSoft, to see that the launcher
// wrote nothing there.
void snapshotKey(HKEY parent, const std::string& path, std::map<std::string, std::string>* out) {
  HKEY key;
  if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return;
  (*out)[path] = "<key>";
  for (DWORD i = 0;; ++i) {
    char name[16384];
    DWORD nameLength = sizeof(name);
    DWORD type = 0;
    BYTE data[8192];
    DWORD dataLength = sizeof(data);
    if (RegEnumValueA(key, i, name, &nameLength, nullptr, &type, data, &dataLength) !=
        ERROR_SUCCESS)
      break;
    (*out)[path + "|" + name] =
        std::to_string(type) + ":" + std::string(reinterpret_cast<char*>(data), dataLength);
  }
  std::vector<std::string> subkeys;
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD length = sizeof(name);
    if (RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    subkeys.push_back(name);
  }
  RegCloseKey(key);
  for (const std::string& subkey : subkeys)
    snapshotKey(parent, path + "\\" + subkey, out);
}

std::map<std::string, std::string> javaSoftKeys() {
  std::map<std::string, std::string> keys;
  snapshotKey(HKEY_LOCAL_MACHINE, "Software\\JavaSoft", &keys);
  return keys;
}

std::string jvmNotFound(const std::string& home) {
  std::string message = messages::kJvmNotFoundFormat;
  message.replace(message.find("%s"), 2, home);
  return message.substr(0, 1023);  // wvsprintfA's limit
}

class HardeningRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.javaClass("app/Main", "main");
    app_.settings(launchableSettings());
    home_ = app_.root() + "installed\\jre\\";
    installJvmDouble(home_, JvmDoubleVariant::kStandard);
    home_.pop_back();  // registered without its final backslash
  }

  // Launches and checks that the registry is as it was.
  LaunchOutcome launch() {
    std::map<std::string, std::string> before = javaSoftKeys();
    LaunchOutcome outcome = app_.launchWith(" -nosplash");
    EXPECT_TRUE(javaSoftKeys() == before) << "the launch wrote to the registry";
    return outcome;
  }

  AppFolder app_;
  std::string home_;
};

TEST_F(HardeningRegistry, AThousandSubkeysWithNamesOfTheLongestLength) {
  TestRuntimeRegistry registry;
  for (int i = 0; i < 1000; ++i)
    registry.addRuntime("1.6.0_" + std::to_string(i) + std::string(200, '-'), nullptr);
  std::string longest = "1.8.0_291" + std::string(246, '-');
  ASSERT_EQ(longest.size(), 255u);
  registry.addRuntime(longest, home_.c_str());

  LaunchOutcome outcome = launch();
  EXPECT_EQ(outcome.exitCode(), 0u);
  EXPECT_EQ(outcome.told(), Strings());
  EXPECT_TRUE(outcome.log.has("returned")) << outcome.log.content();

  // 255 digits saturate at the largest component, beyond even the open
  // maximum of 65535 in each: such a name never takes the launch elsewhere.
  registry.addRuntime(std::string(255, '9'), "C:\\nowhere");
  outcome = launch();
  EXPECT_EQ(outcome.exitCode(), 0u);
  EXPECT_EQ(outcome.told(), Strings());
}

// The value's bytes up to the first zero, whatever its type, never expanded.
TEST_F(HardeningRegistry, JavaHomeOfEveryTypeIsTakenAsItsBytes) {
  const std::string nul(1, '\0');
  const struct {
    const char* name;
    DWORD type;
    std::string bytes;
    std::string shownHome;  // empty: the home is usable and main runs
  } cases[] = {
      {"REG_BINARY without a terminator", REG_BINARY, home_, ""},
      {"REG_SZ without a terminator", REG_SZ, home_, ""},
      {"REG_MULTI_SZ", REG_MULTI_SZ, home_ + nul + "C:\\second" + nul + nul, ""},
      {"REG_DWORD", REG_DWORD, "DCBA", "DCBA\\"},
      {"REG_DWORD with zero bytes", REG_DWORD, std::string("D\0\0\0", 4), "D\\"},
      {"REG_EXPAND_SZ", REG_EXPAND_SZ, "%SystemRoot%\\Java" + nul, "%SystemRoot%\\Java\\"},
      {"4 KiB", REG_SZ, "C:\\" + std::string(4096, 'j') + nul,
       "C:\\" + std::string(4096, 'j') + "\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRuntimeRegistry registry;
    registry.setValue("1.8.0_291", "JavaHome", c.type, c.bytes);
    LaunchOutcome outcome = launch();
    if (c.shownHome.empty()) {
      EXPECT_EQ(outcome.exitCode(), 0u);
      EXPECT_EQ(outcome.told(), Strings());
      EXPECT_TRUE(outcome.log.has("returned")) << outcome.log.content();
    } else {
      EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
      EXPECT_EQ(outcome.told(), app_.told({jvmNotFound(c.shownHome)}));
    }
  }
}

}  // namespace
