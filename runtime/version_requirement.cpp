#include "runtime/version_requirement.h"

#include <windows.h>

namespace {

const char kLatestVersion[] = "latest version";
const char kMaximumFormat[] = "maximum %s";
const char kMinimumFormat[] = "minimum %s";
const char kSingleVersionFormat[] = "version %s is required";
const char kRangeFormat[] = "between %s and %s";

// Four components of at most 11 characters each, three full stops: 47, so two
// versions and the longest format stay far below this.
const int kPhraseLimit = 128;

AnsiString formatPhrase(const char* format, const JavaVersion& first,
                        const JavaVersion* second = nullptr) {
  AnsiString phrase;
  AnsiString firstText = formatJavaVersion(first);
  AnsiString secondText;
  if (second)
    secondText = formatJavaVersion(*second);
  // A version without memory for its text leaves no phrase, rather than
  // "minimum " with nothing after it.
  if (firstText.empty() || (second && secondText.empty()))
    return phrase;
  char buffer[kPhraseLimit];
  wsprintfA(buffer, format, firstText.c_str(), secondText.c_str());
  phrase.assign(buffer);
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
    return formatPhrase(kMaximumFormat, maximum);
  if (maximumOpen)
    return formatPhrase(kMinimumFormat, minimum);
  if (compareJavaVersions(minimum, maximum) == 0)
    return formatPhrase(kSingleVersionFormat, minimum);
  return formatPhrase(kRangeFormat, minimum, &maximum);
}
