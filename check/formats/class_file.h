#ifndef PELLWORTH_CHECK_FORMATS_CLASS_FILE_H_
#define PELLWORTH_CHECK_FORMATS_CLASS_FILE_H_

#include <string>

#include "check/formats/byte_source.h"
#include "common/java_version.h"
#include "common/main_form.h"

// What the launcher's JNI calls depend on in a class file.
struct ClassFile {
  int majorVersion = 0;
  int minorVersion = 0;
  std::string name;        // this class, slashed
  std::string superName;   // empty for java/lang/Object
  bool hasStaticMain = false;  // static main([Ljava/lang/String;)V
  std::string moduleName;  // module-info.class: its Module attribute's module, else ""
  // The other main methods that the class declares, not private: one bit
  // for each MainForm (1 << form); and whether java can make an object of
  // it (neither abstract nor an interface, a constructor without parameters
  // that is not private).
  unsigned otherMains = 0;
  bool instantiable = false;
};

// False with `error` when the bytes are no class file or are cut short.
bool readClassFile(const Bytes& bytes, ClassFile* classFile, std::string* error);

// The newest class-file major version that a runtime of this feature release
// (8 for 1.8.0, 17 for 17.0.2) loads.
int newestClassVersion(int featureRelease);

// The feature release that first wrote a class-file major version (52 is 8).
int featureReleaseOfClassVersion(int majorVersion);

#endif  // PELLWORTH_CHECK_FORMATS_CLASS_FILE_H_
