#include "common/java_version.h"

#include "base/ansi_characters.h"

namespace {

const unsigned kLargestComponent = 0x7FFFFFFF;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// ".N": a full stop and the component in decimal, as wsprintfA's ".%d"
// writes it, into `text` (at least 13 bytes); its length.
int formatComponent(int component, char* text) {
  char digits[12];
  int count = 0;
  // Through the unsigned magnitude: the smallest int has no positive twin.
  unsigned magnitude = component < 0 ? 0u - static_cast<unsigned>(component)
                                     : static_cast<unsigned>(component);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  int length = 0;
  text[length++] = '.';
  if (component < 0)
    text[length++] = '-';
  while (count)
    text[length++] = digits[--count];
  text[length] = '\0';
  return length;
}

// The first character at or after `from` that is a digit, or null. Stepping by
// nextCharacter passes a double-byte character over whole.
const char* findDigit(const char* from) {
  for (const char* p = from; *p; p = nextCharacter(p)) {
    if (isDigit(*p))
      return p;
  }
  return nullptr;
}

}  // namespace

bool parseJavaVersion(const char* text, int fill, JavaVersion* version) {
  for (int& component : version->components)
    component = 0;
  const char* p = text ? findDigit(text) : nullptr;
  if (!p)
    return false;

  int read = 0;
  while (p && read < 4) {
    // A run too long for 32 bits saturates at the largest signed value, so an
    // absurd version still ranks above every real one and never turns negative.
    unsigned value = 0;
    for (; isDigit(*p); p = nextCharacter(p)) {
      unsigned digit = static_cast<unsigned>(*p - '0');
      value = value > (kLargestComponent - digit) / 10 ? kLargestComponent : value * 10 + digit;
    }
    version->components[read++] = static_cast<int>(value);
    p = findDigit(p);
  }
  for (int i = read; i < 4; ++i)
    version->components[i] = fill;
  return true;
}

int compareJavaVersions(const JavaVersion& a, const JavaVersion& b) {
  for (int i = 0; i < 4; ++i) {
    if (a.components[i] < b.components[i])
      return -1;
    if (a.components[i] > b.components[i])
      return 1;
  }
  return 0;
}

AnsiString formatJavaVersion(const JavaVersion& version) {
  int last = 3;
  while (last >= 0 && (version.components[last] == 0 ||
                       version.components[last] == kOpenVersionComponent))
    --last;
  AnsiString text;
  if (last < 0) {
    text.assign("0.0.0.0");
    return text;
  }
  for (int i = 0; i <= last; ++i) {
    char number[16];
    int length = formatComponent(version.components[i], number);
    // The first component goes without the full stop in front.
    bool ok = i == 0 ? text.assign(number + 1, length - 1) : text.append(number, length);
    if (!ok) {
      text.clear();
      break;
    }
  }
  return text;
}

bool isKnownJavaVersion(const JavaVersion& version) {
  return compareJavaVersions(version, JavaVersion()) != 0;
}

bool isJavaVersionInRange(const JavaVersion& version, const JavaVersion& minimum,
                          const JavaVersion& maximum) {
  return compareJavaVersions(version, minimum) >= 0 && compareJavaVersions(version, maximum) <= 0;
}

bool isOpenVersionBound(const JavaVersion& version) {
  bool allZero = true;
  bool allOpen = true;
  for (int component : version.components) {
    allZero = allZero && component == 0;
    allOpen = allOpen && component == kOpenVersionComponent;
  }
  return allZero || allOpen;
}

int featureReleaseOf(const char* versionText) {
  JavaVersion version;
  if (!parseJavaVersion(versionText, 0, &version))
    return 0;
  return featureReleaseOf(version);
}

int featureReleaseOf(const JavaVersion& version) {
  return version.components[0] == 1 ? version.components[1] : version.components[0];
}
