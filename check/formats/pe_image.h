#ifndef PELLWORTH_CHECK_PE_IMAGE_H_
#define PELLWORTH_CHECK_PE_IMAGE_H_

#include <stdint.h>

#include <string>
#include <vector>

#include "check/formats/byte_source.h"
#include "common/pe_header.h"
#include "pe/pe_file.h"

// What the check tool reads of an exe or a DLL (with the PE reader the
// tools share): what the loader looks at first, and the launcher's
// resources.
struct PeImage {
  uint16_t machine = 0;
  uint16_t subsystem = 0;  // 0 when the optional header is too short to say
  bool isDll = false;
  std::vector<std::string> imports;  // DLL names of the import table, in order
  std::vector<std::string> exports;  // exported names
  // An Authenticode signature: a PKCS#7 certificate in the certificate
  // table, within the file. Its validity is not checked.
  bool signedImage = false;
  // The application manifest that the loader reads for an exe (resource
  // RT_MANIFEST 1, its first language), as bytes; empty without one.
  std::string manifest;
  // The launcher's download page resource (common/download_page.h), as
  // bytes; empty without one.
  std::string downloadPage;
  // Its version information (RT_VERSION 1) and its first icon group, as
  // bytes; empty without them.
  std::string versionInfo;
  std::string iconGroup;
};

// False with `error` when the bytes are no PE image or its tables lie
// outside the file.
bool readPeImage(const Bytes& bytes, PeImage* image, std::string* error);

// "i386", "AMD64", or the number in hex.
std::string machineName(uint16_t machine);

#endif  // PELLWORTH_CHECK_PE_IMAGE_H_
