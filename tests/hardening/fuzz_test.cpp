// Bounded fuzz runs (a fixed seed and count) of the pure text functions that
// take what a user or packager typed: the argument splitter, the version
// parser and the settings file name rule. The text is built from whole
// characters of the code page, double-byte ones whose trail byte is a
// backslash among them; hostile runs add byte pairs no converter produces
// (a lead byte before a space, a quote or a full stop) and lone lead bytes.
// hardening_tests_cp932 runs them once more under code page 932.
#include <windows.h>

#include <random>
#include <string>
#include <vector>

#include "common/module_path.h"
#include "gtest/gtest.h"
#include "common/argument_split.h"
#include "common/java_version.h"
#include "tests/support/argument_tokens.h"
#include "tests/support/string_items.h"

namespace {

using Strings = std::vector<std::string>;

const int kRuns = 100000;

const char* const kCharacters[] = {
    " ", " ", " ", "\"", "\"", "\\", ".", ".", "a", "Z", "0", "1", "5", "9", "_", "-", "\t",
    ":", "\x95\x5C", "\x83\x5C", "\x81\x45", "\x8E\xA6", "\xB1", "\xE9",
};
const char* const kHostile[] = {"\x95\x20", "\x95\x22", "\x95\x2E", "\x95"};

class TextMaker {
 public:
  // Only what is a whole character in this code page counts as one: under
  // code page 932, 0xE9 is a lead byte, not a letter.
  explicit TextMaker(unsigned seed) : random_(seed) {
    for (const char* character : kCharacters) {
      bool lead = IsDBCSLeadByte(static_cast<BYTE>(character[0])) != FALSE;
      if (lead == (character[1] != '\0'))
        characters_.push_back(character);
      else
        hostile_.push_back(character);
    }
    for (const char* character : kHostile)
      hostile_.push_back(character);
  }

  std::string text(bool hostile, size_t maxCharacters = 40) {
    std::string result;
    size_t count = random_() % (maxCharacters + 1);
    size_t all = characters_.size() + (hostile ? hostile_.size() : 0);
    for (size_t i = 0; i < count; ++i) {
      size_t pick = random_() % all;
      result += pick < characters_.size() ? characters_[pick] : hostile_[pick - characters_.size()];
    }
    return result;
  }

 private:
  std::mt19937 random_;
  std::vector<const char*> characters_;
  std::vector<const char*> hostile_;
};

Strings split(const std::string& text) {
  StringList list;
  splitArguments(text.c_str(), &list);
  return itemsOf(list);
}

::testing::AssertionResult tokensCover(const std::string& text, const Strings& tokens) {
  std::string fault = tokensCoverText(text, tokens);
  if (!fault.empty())
    return ::testing::AssertionFailure() << fault;
  return ::testing::AssertionSuccess();
}

std::string quoteAll(const Strings& tokens) {
  std::string text;
  for (const std::string& token : tokens)
    text += (text.empty() ? "\"" : " \"") + token + "\"";
  return text;
}

TEST(HardeningFuzz, SplitArgumentsKeepsEveryByteAndRequotesStably) {
  TextMaker maker(0x5EED1);
  for (int run = 0; run < kRuns; ++run) {
    bool hostile = run % 2 == 1;
    std::string text = maker.text(hostile);
    Strings tokens = split(text);
    ASSERT_TRUE(tokensCover(text, tokens)) << "[" << text << "]";
    // Tokens without a quote of their own come back the same when quoted.
    bool quoteFree = !hostile;
    for (const std::string& token : tokens)
      quoteFree = quoteFree && token.find('"') == std::string::npos;
    if (quoteFree)
      ASSERT_EQ(split(quoteAll(tokens)), tokens) << "[" << text << "]";
  }
}

std::string formatted(const JavaVersion& version) {
  AnsiString text = formatJavaVersion(version);
  return text.c_str();
}

TEST(HardeningFuzz, ParseJavaVersionFillsOnlyTheMissingComponentsAndFormatsStably) {
  TextMaker maker(0x5EED2);
  for (int run = 0; run < kRuns; ++run) {
    std::string text = maker.text(run % 2 == 1);
    SCOPED_TRACE("[" + text + "]");
    JavaVersion a, b;
    bool parsed = parseJavaVersion(text.c_str(), -7, &a);
    ASSERT_EQ(parseJavaVersion(text.c_str(), -8, &b), parsed);
    // The filled components are those that differ with another fill: a
    // suffix, after at least one component that was read.
    bool filling = false;
    for (int i = 0; i < 4; ++i) {
      bool filled = a.components[i] != b.components[i];
      if (!parsed) {
        ASSERT_EQ(a.components[i], 0);
        ASSERT_EQ(b.components[i], 0);
        continue;
      }
      ASSERT_FALSE(filling && !filled) << "component " << i << " read after a filled one";
      ASSERT_FALSE(i == 0 && filled) << "nothing read";
      filling = filled;
      if (!filled)
        ASSERT_GE(a.components[i], 0) << "component " << i;
    }
    for (int fill : {0, kOpenVersionComponent}) {
      JavaVersion version, again;
      parseJavaVersion(text.c_str(), fill, &version);
      std::string shown = formatted(version);
      parseJavaVersion(shown.c_str(), 0, &again);
      ASSERT_EQ(formatted(again), shown) << "fill " << fill;
      parseJavaVersion(shown.c_str(), kOpenVersionComponent, &again);
      ASSERT_EQ(formatted(again), shown) << "fill " << fill;
      ASSERT_EQ(compareJavaVersions(version, version), 0);
      ASSERT_EQ(compareJavaVersions(version, a), -compareJavaVersions(a, version));
    }
  }
}

std::wstring toWide(const std::string& text) {
  std::wstring wide(text.size() + 1, L'\0');
  wide.resize(MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()),
                                  &wide[0], static_cast<int>(wide.size())));
  return wide;
}

std::string toAnsi(const std::wstring& wide) {
  std::string text(wide.size() * 2 + 1, '\0');
  text.resize(WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()),
                                  &text[0], static_cast<int>(text.size()), nullptr, nullptr));
  return text;
}

// The rule worked out on the UTF-16 form of the path, where no character
// hides another: the file name's last full stop, else one appended.
std::string expectedSettingsPath(const std::string& modulePath) {
  std::wstring path = toWide(modulePath);
  size_t nameStart = path.find_last_of(L'\\');
  nameStart = nameStart == std::wstring::npos ? 0 : nameStart + 1;
  size_t stop = path.find_last_of(L'.');
  if (stop == std::wstring::npos || stop < nameStart)
    return modulePath + ".ini";
  return toAnsi(path.substr(0, stop + 1)) + "ini";
}

TEST(HardeningFuzz, SettingsFilePathForNamesTheIniOfTheExecutable) {
  TextMaker maker(0x5EED3);
  for (int run = 0; run < kRuns; ++run) {
    bool hostile = run % 2 == 1;
    std::string modulePath = "C:\\" + maker.text(hostile, 12);
    for (int folders = run % 4; folders > 0; --folders)
      modulePath += "\\" + maker.text(hostile, 8);
    SCOPED_TRACE("[" + modulePath + "]");
    AnsiString path;
    ASSERT_TRUE(settingsFilePathForModule(modulePath.c_str(), &path));
    std::string result(path.c_str(), path.length());
    ASSERT_GE(result.size(), 4u);
    ASSERT_EQ(result.substr(result.size() - 3), "ini");
    ASSERT_EQ(result.compare(0, result.size() - 4, modulePath, 0, result.size() - 4), 0)
        << "not the module path's beginning: " << result;
    ASSERT_EQ(result[result.size() - 4], '.');
    if (hostile)
      continue;
    ASSERT_EQ(result, expectedSettingsPath(modulePath));
    // The settings file's own settings file is itself.
    AnsiString again;
    ASSERT_TRUE(settingsFilePathForModule(result.c_str(), &again));
    ASSERT_EQ(std::string(again.c_str()), result);
  }
}

}  // namespace
