#ifndef PELLWORTH_COMMON_RELEASE_FILE_H_
#define PELLWORTH_COMMON_RELEASE_FILE_H_

#include "base/ansi_string.h"

// The file in a runtime's top folder that names its version and machine:
// lines such as JAVA_VERSION="21.0.5".
extern const char kReleaseFileName[];

// The largest release file that is read; a larger one counts as none.
const int kReleaseFileLimit = 1 << 20;

// JAVA_VERSION of the release file in `folder` (ending in a backslash): the
// rest of the first line that begins with JAVA_VERSION=, without the carriage
// return and spaces at its end and without the double quotes around it. Left
// empty when there is no such file or line, or the file is larger than
// kReleaseFileLimit. False only when memory for it ran short.
bool readReleaseVersion(const char* folder, AnsiString* version);

// JAVA_VERSION of a release file's `length` bytes of `content`, by the same
// rule (it need not end in a zero byte): empty without such a line; false
// only when memory for it ran short.
bool releaseVersionOf(const char* content, int length, AnsiString* version);

#endif  // PELLWORTH_COMMON_RELEASE_FILE_H_
