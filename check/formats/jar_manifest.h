#ifndef PELLWORTH_CHECK_JAR_MANIFEST_H_
#define PELLWORTH_CHECK_JAR_MANIFEST_H_

#include <string>
#include <utility>
#include <vector>

#include "check/formats/byte_source.h"

// The main section of a jar's META-INF/MANIFEST.MF, as the JDK reads it:
// lines end in CR LF, LF or CR (the last one may have none); a line that
// begins with one space goes on with the one before it (the 72-byte
// continuations); the section ends at the first empty line; names are
// matched in any letter case.
struct JarManifest {
  std::vector<std::pair<std::string, std::string>> attributes;  // name as written, value

  // The value of the attribute of that name in any letter case, or null.
  const std::string* attribute(const char* name) const;
};

// False with `error` when a line of the main section is no "Name: value",
// its name 1 to 70 letters, digits, '-' and '_' (the JDK then refuses the
// jar's manifest).
bool readJarManifest(const Bytes& bytes, JarManifest* manifest, std::string* error);

// The attribute's value split at its spaces (Add-Opens, Class-Path), empty
// parts left out.
std::vector<std::string> manifestWords(const std::string& value);

#endif  // PELLWORTH_CHECK_JAR_MANIFEST_H_
