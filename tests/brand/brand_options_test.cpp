/*
 * Passes argument lists to parseBrandOptions and checks the filled BrandOptions or the error text.
 * The first test mixes both spellings of an option in one list; the second goes through a table of
 * lists that must fail, then takes a value of just the greatest length. Each call gets fresh
 * options, so no value is carried over from an earlier list.
 */
#include "brand/brand_options.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace {

using Strings = std::vector<std::string>;

TEST(BrandOptions, TakesEachOptionInEitherForm) {
  BrandOptions o;
  bool help = false;
  std::string error;
  // A value may be the next argument or follow an equals sign. Only the first equals sign splits,
  // so the product is "A=B". After "--" nothing is an option, which lets "--in.exe" be the input
  // file.
  ASSERT_TRUE(parseBrandOptions({"--name", "My Tool", "--version=2.01.0.007", "--dpi-aware", "no",
                                 "--product=A=B", "--", "--in.exe", "out.exe"},
                                &o, &help, &error))
      << error;
  EXPECT_EQ(o.name, "My Tool");
  // The text as given, the numbers without their leading zeros.
  EXPECT_EQ(o.version, "2.01.0.007");
  EXPECT_EQ(Strings({std::to_string(o.versionNumbers[0]), std::to_string(o.versionNumbers[1]),
                     std::to_string(o.versionNumbers[2]), std::to_string(o.versionNumbers[3])}),
            Strings({"2", "1", "0", "7"}));
  EXPECT_FALSE(o.dpiAware);
  EXPECT_EQ(o.product, "A=B");
  // No company was given, so the default must still be there.
  EXPECT_EQ(o.company, kDefaultCompany);
  EXPECT_EQ(o.input, "--in.exe");
  EXPECT_EQ(o.output, "out.exe");
}

TEST(BrandOptions, RefusesWhatABrandedBuildRefuses) {
  // The number in a message is the parsed one: 0000070000 is told as 70000. The three byte strings
  // for --product break UTF-8 in different ways: a lead byte without its continuation, an encoded
  // surrogate, and a slash in two bytes where one is enough. The page address has 20 characters
  // before the filling, so 493 more make 513, one above the limit.
  const std::pair<Strings, const char*> kCases[] = {
      {{"--version", "1.0.0.65536", "in.exe", "out.exe"}, "--version: 65536 is above 65535"},
      {{"--version", "1.0.0.0000070000", "in.exe", "out.exe"}, "--version: 70000 is above 65535"},
      {{"--version", "1.0.0.", "in.exe", "out.exe"}, "--version must be four numbers"},
      {{"--version", "1..0.0", "in.exe", "out.exe"}, "--version must be four numbers"},
      {{"--version", "1.0.0.0.0", "in.exe", "out.exe"}, "--version must be four numbers"},
      {{"--name", "", "in.exe", "out.exe"}, "--name must be a Windows file name"},
      {{"--name", "tool ", "in.exe", "out.exe"}, "--name must be a Windows file name"},
      {{"--name", "a:b", "in.exe", "out.exe"}, "--name must be a Windows file name"},
      {{"--copyright", "\x7f", "in.exe", "out.exe"}, "--copyright holds a control character"},
      {{"--product", "\xc3\x28", "in.exe", "out.exe"}, "--product is not UTF-8 text"},
      {{"--product", "\xed\xa0\x80", "in.exe", "out.exe"}, "--product is not UTF-8 text"},
      {{"--product", "\xc0\xaf", "in.exe", "out.exe"}, "--product is not UTF-8 text"},
      {{"--download-page", std::string("https://example.com/") + std::string(493, 'a'), "in.exe",
        "out.exe"}, "--download-page is longer than 512 characters"},
      {{"--icon", "", "in.exe", "out.exe"}, "--icon needs the path"},
      {{"in.exe", "out.exe", "--name"}, "--name needs a value"},
      {{"in.exe"}, "give the launcher to brand and the file to write"},
      {{"a.exe", "b.exe", "c.exe"}, "more than two files given: c.exe"},
  };
  for (const auto& c : kCases) {
    BrandOptions o;
    bool help = false;
    std::string error;
    EXPECT_FALSE(parseBrandOptions(c.first, &o, &help, &error)) << c.second;
    // Looks for the expected text anywhere in the error, so the message may say more around it.
    EXPECT_NE(error.find(c.second), std::string::npos) << error;
  }
  // 512 characters are taken.
  BrandOptions o;
  bool help = false;
  std::string error;
  // 20 characters and 492 more make 512, the longest value that passes.
  EXPECT_TRUE(parseBrandOptions({"--download-page", std::string("https://example.com/") +
                                 std::string(492, 'a'), "in.exe", "out.exe"}, &o, &help, &error))
      << error;
}

}  // namespace
