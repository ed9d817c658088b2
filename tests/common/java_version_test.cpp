/*
 * Pins how a version text becomes four numeric components, how two versions compare and how they
 * print. The fill given to the parser decides the missing components: 0 makes a short text sort
 * low, while kOpen makes it sort above ordinary versions with the same start. Parsed results are
 * compared through text(), which prints the four raw components, whereas formatJavaVersion drops
 * trailing ones and so could hide a difference.
 */
#include "common/java_version.h"

#include <string>

#include "gtest/gtest.h"
#include "tests/support/java_versions.h"

namespace {

JavaVersion parsed(const char* text, int fill) {
  JavaVersion v;
  parseJavaVersion(text, fill, &v);
  return v;
}

std::string text(const JavaVersion& v) {
  return std::to_string(v.components[0]) + "." + std::to_string(v.components[1]) + "." +
         std::to_string(v.components[2]) + "." + std::to_string(v.components[3]);
}

const int kOpen = kOpenVersionComponent;

struct ParseCase {
  const char* text;
  JavaVersion withZero;
  JavaVersion withOpen;
  bool result;
};

TEST(ParseJavaVersion, DigitRunsAreComponentsAndTheRestIsFilled) {
  // Characters other than digits separate, and a run of them counts once, so "release 1..4" is 1.4
  // and "-3" is 3. A fifth number is ignored. Text without digits returns false and gives zeros
  // under both fills, unlike "0", whose later components take the fill.
  const ParseCase cases[] = {
      {"1.4", version(1, 4, 0, 0), version(1, 4, kOpen, kOpen), true},
      {"1.4.2", version(1, 4, 2, 0), version(1, 4, 2, kOpen), true},
      {"1.4.2_05", version(1, 4, 2, 5), version(1, 4, 2, 5), true},
      {"1.5.0-beta", version(1, 5, 0, 0), version(1, 5, 0, kOpen), true},
      {"1.6.0_10-rc2", version(1, 6, 0, 10), version(1, 6, 0, 10), true},
      {"1.2.3.4.5", version(1, 2, 3, 4), version(1, 2, 3, 4), true},
      {"release 1..4", version(1, 4, 0, 0), version(1, 4, kOpen, kOpen), true},
      {"7", version(7, 0, 0, 0), version(7, kOpen, kOpen, kOpen), true},
      {"-3", version(3, 0, 0, 0), version(3, kOpen, kOpen, kOpen), true},
      {"0.0.0.0", version(0, 0, 0, 0), version(0, 0, 0, 0), true},
      {"0", version(0, 0, 0, 0), version(0, kOpen, kOpen, kOpen), true},
      {"v007.0010 ", version(7, 10, 0, 0), version(7, 10, kOpen, kOpen), true},
      {"", version(0, 0, 0, 0), version(0, 0, 0, 0), false},
      {"any", version(0, 0, 0, 0), version(0, 0, 0, 0), false},
      {"Any", version(0, 0, 0, 0), version(0, 0, 0, 0), false},
      {"-._ ", version(0, 0, 0, 0), version(0, 0, 0, 0), false},
  };
  for (const ParseCase& c : cases) {
    for (int fill : {0, kOpen}) {
      JavaVersion v = version(9, 9, 9, 9);
      EXPECT_EQ(parseJavaVersion(c.text, fill, &v), c.result) << "[" << c.text << "] fill " << fill;
      EXPECT_EQ(text(v), text(fill == 0 ? c.withZero : c.withOpen))
          << "[" << c.text << "] fill " << fill;
    }
  }
}

TEST(ParseJavaVersion, LeavesTheCallersTextAlone) {
  // A writable array, so that splitting in place would be caught by the comparison.
  char buffer[] = "1.4.2_05";
  JavaVersion v;
  parseJavaVersion(buffer, 0, &v);
  EXPECT_STREQ(buffer, "1.4.2_05");
}

// A run beyond 32 bits saturates at the largest signed value, so it never
// wraps into a small or negative number.
TEST(ParseJavaVersion, SaturatesAnOverlongDigitRun) {
  // 4294967296 is 2 to the 32nd and would wrap to 0 in 32 bits. 214748364 is the largest value
  // that can still take another digit, up to 7, and must come through unchanged.
  const struct {
    const char* text;
    JavaVersion expected;
  } cases[] = {
      {"2147483647", version(2147483647, 0, 0, 0)},
      {"2147483648", version(2147483647, 0, 0, 0)},
      {"1.4294967296.2", version(1, 2147483647, 2, 0)},
      {"1.99999999999999999999999.3", version(1, 2147483647, 3, 0)},
      {"214748364.5", version(214748364, 5, 0, 0)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text(parsed(c.text, 0)), text(c.expected)) << c.text;
  EXPECT_EQ(compareJavaVersions(parsed("1.99999999999", 0), parsed("1.10", 0)), 1);
}

TEST(CompareJavaVersions, ComparesComponentByComponentAsNumbers) {
  // 1.4 filled with kOpen is 1.4.65535.65535, so 1.4.2_05 lies below it and 1.5 above it. 1.10
  // beats 1.9 because 10 and 9 are compared as numbers.
  const struct {
    JavaVersion a;
    JavaVersion b;
    int expected;
  } cases[] = {
      {parsed("1.4.2_05", 0), parsed("1.4.2", 0), 1},
      {parsed("1.4.2_05", 0), parsed("1.4.2", kOpen), -1},
      {parsed("1.10", 0), parsed("1.9", 0), 1},
      {parsed("1.4.2_05", 0), parsed("1.4.2.5", 0), 0},
      {version(1, 2, 3, 4), version(1, 2, 3, 4), 0},
      {version(2, 0, 0, 0), version(1, 9, 9, 9), 1},
      {version(1, 2, 3, 4), version(1, 2, 3, 5), -1},
      {version(-1, 0, 0, 0), version(0, 0, 0, 0), -1},
      {parsed("1.4.2_05", 0), parsed("1.4", kOpen), -1},
      {parsed("1.5", 0), parsed("1.4", kOpen), 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compareJavaVersions(c.a, c.b), c.expected) << text(c.a) << " vs " << text(c.b);
    // Swapping the operands must flip the sign and leave equality at 0.
    EXPECT_EQ(compareJavaVersions(c.b, c.a), -c.expected) << text(c.b) << " vs " << text(c.a);
  }
}

TEST(FormatJavaVersion, DropsOnlyTrailingOpenOrZeroComponents) {
  const struct {
    JavaVersion v;
    const char* expected;
  } cases[] = {
      {version(1, 4, 2, 5), "1.4.2.5"},
      {version(1, 4, 0, 0), "1.4"},
      {version(1, 4, kOpen, kOpen), "1.4"},
      {version(1, 4, 0, kOpen), "1.4"},
      {version(1, 5, 0, kOpen), "1.5"},
      {version(1, 0, 0, 5), "1.0.0.5"},
      {version(1, kOpen, 0, 5), "1.65535.0.5"},
      {version(kOpen, 1, 0, 0), "65535.1"},
      {version(0, 0, 0, 0), "0.0.0.0"},
      {version(kOpen, kOpen, kOpen, kOpen), "0.0.0.0"},
      {version(0, kOpen, kOpen, kOpen), "0.0.0.0"},
      {version(7, 0, 0, 0), "7"},
      {version(-1, 2, 0, 0), "-1.2"},
      {version(2147483647, 0, 0, 0), "2147483647"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(formatJavaVersion(c.v).c_str(), c.expected) << text(c.v);
}

TEST(FormatJavaVersion, ShortTextsPrintAlikeWhicheverTheFill) {
  EXPECT_STREQ(formatJavaVersion(parsed("1.4", 0)).c_str(), "1.4");
  EXPECT_STREQ(formatJavaVersion(parsed("1.4", kOpen)).c_str(), "1.4");
}

TEST(IsOpenVersionBound, AllZeroOrAllOpenOnly) {
  const struct {
    JavaVersion v;
    bool open;
  } cases[] = {
      {version(0, 0, 0, 0), true},
      {version(kOpen, kOpen, kOpen, kOpen), true},
      {version(0, kOpen, kOpen, kOpen), false},
      {version(kOpen, kOpen, kOpen, 0), false},
      {version(0, 0, 0, 1), false},
      {version(1, 4, 0, 0), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isOpenVersionBound(c.v), c.open) << text(c.v);
}

}  // namespace
