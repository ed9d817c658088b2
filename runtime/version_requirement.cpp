/*
 * Turns a version range into a phrase for the user. Open bounds are sorted out first, so that only
 * bounds that really limit the choice are formatted, and one helper joins the words and versions
 * for all the limited cases. An empty phrase stands for a lack of memory.
 */
#include "runtime/version_requirement.h"

#include "base/platform.h"

namespace {

const char kLatestVersion[] = "latest version";

// before + first [+ between + second] + after, in one block of memory.
AnsiString formatPhrase(const char* before, const JavaVersion& first, const char* after,
                        const char* between = "", const JavaVersion* second = nullptr) {
  AnsiString phrase;
  AnsiString firstText = formatJavaVersion(first);
  AnsiString secondText;
  if (second)
    secondText = formatJavaVersion(*second);
  // A version without memory for its text leaves no phrase, rather than
  // "minimum " with nothing after it.
  if (firstText.empty() || (second && secondText.empty()))
    return phrase;
  // For "between 1.4 and 1.8" this is 8 + 3 + 5 + 3 + 0 = 19 characters.
  int length = textLength(before) + firstText.length() + textLength(between) +
               secondText.length() + textLength(after);
  // The first step that fails ends the chain, and the partial phrase is dropped whole.
  if (!phrase.reserve(length) || !phrase.append(before) ||
      !phrase.append(firstText.c_str(), firstText.length()) || !phrase.append(between) ||
      !phrase.append(secondText.c_str(), secondText.length()) || !phrase.append(after))
    phrase.clear();
  return phrase;
}

}  // namespace

AnsiString describeVersionRequirement(const JavaVersion& minimum, const JavaVersion& maximum) {
  bool minimumOpen = isOpenVersionBound(minimum);
  bool maximumOpen = isOpenVersionBound(maximum);
  if (minimumOpen && maximumOpen) {
    AnsiString phrase;
    phrase.assign(kLatestVersion);
    return phrase;
  }
  if (minimumOpen)
    return formatPhrase("maximum ", maximum, "");
  if (maximumOpen)
    return formatPhrase("minimum ", minimum, "");
  // Both bounds are closed from here on; equal ones admit a single version.
  if (compareJavaVersions(minimum, maximum) == 0)
    return formatPhrase("version ", minimum, " is required");
  return formatPhrase("between ", minimum, "", " and ", &maximum);
}
