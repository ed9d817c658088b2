// The check tool's class-file reader: the constant pool, the names of the
// class and its superclass, and the search for a static main.
#include "check/formats/class_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes bytes(data, data + size);
  ClassFile classFile;
  std::string error;
  bool read = readClassFile(bytes, &classFile, &error);
  FUZZ_CHECK(read == error.empty());
  if (read) {
    FUZZ_CHECK(size >= 4 && data[0] == 0xCA && data[1] == 0xFE && data[2] == 0xBA &&
               data[3] == 0xBE);
    FUZZ_CHECK(classFile.majorVersion == ((data[6] << 8) | data[7]));
  }
  return 0;
}
