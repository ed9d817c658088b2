#ifndef PELLWORTH_CHECK_SETTINGS_NAME_CHECK_H_
#define PELLWORTH_CHECK_SETTINGS_NAME_CHECK_H_

#include <string>

#include "check/report/findings.h"

// A Main Class written as a file (with .class or .java, or as a path): named
// (mainClassFile) with the class name to write. `written` is the value as
// read; a folder of `classPath` that begins it is no part of the name.
void checkMainClassName(const std::string& written, const std::string& classPath,
                        Findings* findings);

#endif  // PELLWORTH_CHECK_SETTINGS_NAME_CHECK_H_
