#ifndef PELLWORTH_BRAND_LAUNCHER_IMAGE_H_
#define PELLWORTH_BRAND_LAUNCHER_IMAGE_H_

#include <stdint.h>

#include <string>
#include <vector>

#include "brand/bytes.h"
#include "brand/resource_tree.h"
#include "pe/pe_file.h"

// A launcher exe as its linker left it, read as data (with the PE reader
// that the tools share): its headers, its sections and its resources. Only
// such an image can be given new resources without moving code or data: its
// resource section is the last one but for the base relocations, which
// nothing refers to but the header.
struct LauncherImage {
  Bytes file;
  bool amd64 = false;
  bool arm64 = false;
  // PE32+, with 8-byte thunks: x64 and ARM64.
  bool wide() const { return amd64 || arm64; }
  bool console = false;
  uint32_t optionalHeader = 0;  // file offsets
  uint32_t sectionTable = 0;
  uint32_t fileAlignment = 0;
  uint32_t sectionAlignment = 0;
  uint32_t directories = 0;
  std::vector<PeSection> sections;
  int resourceSection = -1;
  int relocationSection = -1;  // the one after it, or -1
  std::vector<Resource> resources;
};

// False with `error` (a sentence's end, after the file's name) when the
// bytes are not one of the launchers: another program, a DLL, a file cut
// short, or a signed one, whose signature branding would break.
bool readLauncherImage(const Bytes& file, LauncherImage* image, std::string* error);

// The image with `resources` in place of its own: the resource section
// laid out anew, the base relocations after it, and the header fields that
// their sizes and places give (sizes, addresses, the checksum). Every other
// byte is the input's.
Bytes withResources(const LauncherImage& image, const std::vector<Resource>& resources);

#endif  // PELLWORTH_BRAND_LAUNCHER_IMAGE_H_
