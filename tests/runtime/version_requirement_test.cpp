/*
 * Runs a table of minimum and maximum versions through describeVersionRequirement and compares
 * each phrase with the expected text. The rows go from missing bounds over one-sided bounds and
 * ranges to exact versions, contradictory settings and extreme numbers.
 */
#include "runtime/version_requirement.h"

#include <string>

#include "gtest/gtest.h"
#include "tests/support/java_versions.h"

namespace {

const int kOpen = kOpenVersionComponent;

TEST(DescribeVersionRequirement, NamesTheAcceptableVersions) {
  // The smallest int, written as a subtraction because 2147483648 itself does not fit an int.
  const int kLow = -2147483647 - 1;
  const struct {
    JavaVersion minimum;
    JavaVersion maximum;
    const char* phrase;
  } cases[] = {
      {version(0, 0, 0, 0), version(kOpen, kOpen, kOpen, kOpen), "latest version"},
      {version(kOpen, kOpen, kOpen, kOpen), version(0, 0, 0, 0), "latest version"},
      {version(0, 0, 0, 0), version(0, 0, 0, 0), "latest version"},
      {version(1, 4, 0, 0), version(kOpen, kOpen, kOpen, kOpen), "minimum 1.4"},
      {version(1, 4, 0, 0), version(0, 0, 0, 0), "minimum 1.4"},
      {version(0, 0, 0, 0), version(1, 5, kOpen, kOpen), "maximum 1.5"},
      {version(kOpen, kOpen, kOpen, kOpen), version(1, 5, kOpen, kOpen), "maximum 1.5"},
      {version(1, 4, 2, 0), version(1, 5, kOpen, kOpen), "between 1.4.2 and 1.5"},
      {version(1, 4, 0, 0), version(1, 4, kOpen, kOpen), "between 1.4 and 1.4"},
      {version(1, 4, 2, 5), version(1, 4, 2, 5), "version 1.4.2.5 is required"},
      {version(1, 4, 0, 0), version(1, 4, 0, 0), "version 1.4 is required"},
      {version(1, 4, 2, 5), version(2, 4, 3, 5), "between 1.4.2.5 and 2.4.3.5"},
      // The phrase describes the settings even when they admit nothing.
      {version(1, 6, 0, 0), version(1, 5, kOpen, kOpen), "between 1.6 and 1.5"},
      {version(0, 0, 0, 0), version(0, kOpen, kOpen, kOpen), "maximum 0.0.0.0"},
      {version(kLow, kLow, kLow, kLow), version(kLow + 1, kLow + 1, kLow + 1, kLow + 1),
       "between -2147483648.-2147483648.-2147483648.-2147483648 and "
       "-2147483647.-2147483647.-2147483647.-2147483647"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(describeVersionRequirement(c.minimum, c.maximum).c_str(), c.phrase) << c.phrase;
}

}  // namespace
