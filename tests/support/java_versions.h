#ifndef PELLWORTH_TESTS_SUPPORT_JAVA_VERSIONS_H_
#define PELLWORTH_TESTS_SUPPORT_JAVA_VERSIONS_H_

#include "common/java_version.h"

// A version from its four components, for tables of cases.
inline JavaVersion version(int a, int b, int c, int d) {
  JavaVersion v;
  v.components[0] = a;
  v.components[1] = b;
  v.components[2] = c;
  v.components[3] = d;
  return v;
}

#endif  // PELLWORTH_TESTS_SUPPORT_JAVA_VERSIONS_H_
