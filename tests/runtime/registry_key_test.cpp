/*
 * Checks the registry reading helpers against real keys that a TestRuntimeRegistry creates under
 * its root path. Each test has its own registry object, adds the keys and values it needs through
 * addRuntime or setValue, opens a key with openKeyForReading and compares what comes back. The
 * subkeyNames and valueText wrappers turn the helpers' success result into an expectation, so the
 * tests themselves look only at names, text and whether a value was found.
 */
#include "runtime/registry_key.h"

#include <string>

#include "gtest/gtest.h"
#include "tests/support/test_registry.h"

namespace {

// The names, expecting no memory shortage.
StringList subkeyNames(const RegistryKey& key) {
  StringList names;
  EXPECT_TRUE(readSubkeyNames(key, &names));
  return names;
}

// Whether the value was found, expecting no memory shortage.
bool valueText(const RegistryKey& key, const char* name, AnsiString* text) {
  // Kept apart from the call's result: a missing value is still a successful call, with found left
  // false.
  bool found = false;
  EXPECT_TRUE(readStringValue(key, name, text, &found));
  return found;
}

std::string subkeyPath(const char* name) {
  return std::string(TestRuntimeRegistry::kRootPath) + "\\" + name;
}

TEST(OpenKeyForReading, OpensOnlyExistingKeysOfTheMachineHive) {
  TestRuntimeRegistry registry;
  registry.addRuntime("1.8", nullptr);
  EXPECT_TRUE(openKeyForReading(TestRuntimeRegistry::kRootPath, kOwnRegistryView).valid());
  EXPECT_TRUE(openKeyForReading(subkeyPath("1.8").c_str(), kOwnRegistryView).valid());
  EXPECT_FALSE(openKeyForReading(subkeyPath("1.9").c_str(), kOwnRegistryView).valid());

  // A key of the user's hive is not found in the machine's.
  HKEY userKey;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\PellworthTests\\UserOnly", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &userKey, nullptr),
            ERROR_SUCCESS);
  // Closes only the handle; the key itself stays in the registry for the lookup below.
  RegCloseKey(userKey);
  EXPECT_FALSE(openKeyForReading("Software\\PellworthTests\\UserOnly", kOwnRegistryView).valid());
  // Reached even when the expectation above fails, since EXPECT does not end the test, so the key
  // is not left behind.
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\PellworthTests");
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\PellworthTests");
}

TEST(RegistryKey, MovesOwnership) {
  TestRuntimeRegistry registry;
  RegistryKey first = openKeyForReading(TestRuntimeRegistry::kRootPath, kOwnRegistryView);
  // Kept to show that a move hands over this very handle instead of opening another.
  HKEY handle = first.get();
  ASSERT_TRUE(first.valid());
  // The cast does what std::move does. The source must end up invalid, or two objects would own
  // one handle.
  RegistryKey second(static_cast<RegistryKey&&>(first));
  EXPECT_FALSE(first.valid());
  EXPECT_EQ(second.get(), handle);
  RegistryKey third;
  third = static_cast<RegistryKey&&>(second);
  EXPECT_FALSE(second.valid());
  EXPECT_EQ(third.get(), handle);
  // Still a working key after the moves.
  EXPECT_EQ(subkeyNames(third).count(), 0);
}

// Joins the names with commas, so that one comparison checks names, count and order together.
std::string listed(const StringList& names) {
  std::string text;
  for (int i = 0; i < names.count(); ++i)
    text += std::string(i ? "," : "") + names.at(i).c_str();
  return text;
}

// Wine, like Windows, enumerates subkeys in case-insensitive alphabetical
// order, whatever the order of creation.
TEST(ListSubkeyNames, ListsDirectSubkeysInTheRegistryOrder) {
  TestRuntimeRegistry registry;
  // Names compare character by character, not as numbers: 1.10 comes before 1.6 because '1' is
  // below '6', and '.' comes before '_'. With case respected, Beta would precede alpha.
  for (const char* name : {"1.8.0_291", "1.6", "1.8.0.291", "Beta", "1.10", "alpha"})
    registry.addRuntime(name, "C:\\Java\\");
  // Lies one level deeper, below 1.6, so it must not show up in the list.
  registry.addRuntime("1.6\\Nested", nullptr);
  EXPECT_EQ(listed(subkeyNames(openKeyForReading(TestRuntimeRegistry::kRootPath, kOwnRegistryView))),
            "1.10,1.6,1.8.0.291,1.8.0_291,alpha,Beta");
}

TEST(ListSubkeyNames, EmptyForAnAbsentOrEmptyKey) {
  TestRuntimeRegistry registry;
  // A default-constructed key holds no handle. subkeyNames still expects success, so an absent key
  // reads as one without subkeys, not as a failure.
  EXPECT_TRUE(subkeyNames(RegistryKey()).empty());
  EXPECT_TRUE(subkeyNames(openKeyForReading(TestRuntimeRegistry::kRootPath, kOwnRegistryView)).empty());
}

TEST(ListSubkeyNames, TakesNamesOfTheLongestLengthAndAThousandKeys) {
  TestRuntimeRegistry registry;
  // Six characters and 249 nines make 255, the longest name a registry key can have.
  std::string longest = "1.8.0_" + std::string(249, '9');
  ASSERT_EQ(longest.size(), 255u);
  registry.addRuntime(longest, nullptr);
  // The numbers 1000 to 1999 all have four digits, so alphabetical and numeric order agree. The
  // long name starts with '1' and sorts before every "k", which puts k1999 at index 1000.
  for (int i = 0; i < 1000; ++i)
    registry.addRuntime("k" + std::to_string(1000 + i), nullptr);

  StringList names = subkeyNames(openKeyForReading(TestRuntimeRegistry::kRootPath, kOwnRegistryView));
  ASSERT_EQ(names.count(), 1001);
  EXPECT_EQ(names.at(0).c_str(), longest);
  EXPECT_STREQ(names.at(1).c_str(), "k1000");
  EXPECT_STREQ(names.at(1000).c_str(), "k1999");
}

struct ValueCase {
  const char* what;
  DWORD type;
  // A std::string, because the data can hold zero bytes inside and at its end. The explicit
  // lengths in the table count them: C:\Java\jre is 11 characters, 12 with its zero.
  std::string bytes;
  const char* text;
};

// The data is text up to its first zero byte, or to its end when it has none;
// the type is never looked at.
TEST(ReadStringValue, TakesTheBytesOfAnyTypeUpToTheFirstZero) {
  const ValueCase cases[] = {
      {"string", REG_SZ, std::string("C:\\Java\\jre\0", 12), "C:\\Java\\jre"},
      {"string without its zero", REG_SZ, "C:\\Java\\jre", "C:\\Java\\jre"},
      {"empty string", REG_SZ, std::string("\0", 1), ""},
      {"expandable, not expanded", REG_EXPAND_SZ, std::string("%SystemRoot%\\jre\0", 17),
       "%SystemRoot%\\jre"},
      {"multi-string: the first", REG_MULTI_SZ, std::string("C:\\a\0C:\\b\0\0", 11), "C:\\a"},
      {"binary without a zero", REG_BINARY, "abcdefg", "abcdefg"},
      {"binary with a zero inside", REG_BINARY, std::string("ab\0cd", 5), "ab"},
      {"dword without a zero byte", REG_DWORD, "ABCD", "ABCD"},
      {"dword with zero bytes", REG_DWORD, std::string("xy\0\0", 4), "xy"},
  };
  TestRuntimeRegistry registry;
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.what);
    registry.setValue("values", "Value", c.type, c.bytes);
    // Filled beforehand, so that an output left untouched cannot pass for the expected text, above
    // all in the empty string case.
    AnsiString text("before");
    EXPECT_TRUE(valueText(openKeyForReading(subkeyPath("values").c_str(), kOwnRegistryView), "Value", &text));
    EXPECT_STREQ(text.c_str(), c.text);
  }
}

TEST(ReadStringValue, LeavesTheTextUnchangedWhenNothingIsRead) {
  TestRuntimeRegistry registry;
  // A value that exists but has no bytes counts as not found, just like the missing JavaHome. A
  // single zero byte, in contrast, is found as empty text in the test above.
  registry.setValue("values", "Empty", REG_BINARY, "");
  registry.setValue("values", "Other", REG_SZ, std::string("x\0", 2));
  RegistryKey key = openKeyForReading(subkeyPath("values").c_str(), kOwnRegistryView);
  ASSERT_TRUE(key.valid());
  for (const char* name : {"Empty", "JavaHome"}) {
    AnsiString text("before");
    EXPECT_FALSE(valueText(key, name, &text)) << name;
    EXPECT_STREQ(text.c_str(), "before") << name;
  }
  AnsiString text("before");
  // Other does exist under the values key, so it is the invalid key that makes this fail, not the
  // name.
  EXPECT_FALSE(valueText(RegistryKey(), "Other", &text));
  EXPECT_STREQ(text.c_str(), "before");
}

}  // namespace
