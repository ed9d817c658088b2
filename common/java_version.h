#ifndef PELLWORTH_COMMON_JAVA_VERSION_H_
#define PELLWORTH_COMMON_JAVA_VERSION_H_

#include "base/ansi_string.h"

// Four signed 32-bit components, most significant first. 0.0.0.0 as a minimum
// and 65535.65535.65535.65535 as a maximum mean "no limit".
struct JavaVersion {
  int components[4] = {0, 0, 0, 0};
};

const int kOpenVersionComponent = 65535;

// Digit runs are components, anything else separates them; components that
// the text does not give are set to `fill`. False (and 0.0.0.0) when the text
// holds no digit.
bool parseJavaVersion(const char* text, int fill, JavaVersion* version);

// -1, 0 or 1, component by component from the first.
int compareJavaVersions(const JavaVersion& a, const JavaVersion& b);

// Trailing components of 0 or 65535 are dropped; "0.0.0.0" when all are.
AnsiString formatJavaVersion(const JavaVersion& version);

// A version at all: 0.0.0.0, what a text without digits reads as, is none.
bool isKnownJavaVersion(const JavaVersion& version);

// Within the range, both bounds included.
bool isJavaVersionInRange(const JavaVersion& version, const JavaVersion& minimum,
                          const JavaVersion& maximum);

// All four components 0, or all four 65535.
bool isOpenVersionBound(const JavaVersion& version);

// The feature release of a version text ("1.8.0_392" and "1.8" are 8,
// "17.0.2" is 17, "25" is 25); 0 when it holds no number.
int featureReleaseOf(const char* versionText);
// The same of a version read (0 for 0.0.0.0).
int featureReleaseOf(const JavaVersion& version);

#endif  // PELLWORTH_COMMON_JAVA_VERSION_H_
