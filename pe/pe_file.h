#ifndef PELLWORTH_PE_PE_FILE_H_
#define PELLWORTH_PE_PE_FILE_H_

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "common/pe_header.h"
#include "pe/expected.h"

// A PE image (an exe or a DLL) read as data, the way the loader reads it:
// its headers, sections and data directories, its imports, exports and
// resources, its certificate table and its checksum. Portable C++17 on
// bytes: the tools take it, the launcher does not.

using Bytes = std::vector<uint8_t>;

// The machines whose images the tools know (their numbers are the
// launcher's, common/pe_header.h), with the optional header that each one's
// images carry; one row a machine.
struct PeMachine {
  uint16_t machine;
  uint16_t magic;  // PE32 or PE32+
};
const uint16_t kPe32Magic = 0x10B;
const uint16_t kPe32PlusMagic = 0x20B;
// The row of `machine`, or null for a machine not in the table.
const PeMachine* knownPeMachine(uint16_t machine);

// The optional header's subsystem: a windowed program, or a console one,
// which the system gives a console and a command prompt waits for.
const uint16_t kSubsystemWindowsGui = 2;
const uint16_t kSubsystemWindowsConsole = 3;

// The optional header's fields, by their offsets in it (PE32 and PE32+ alike).
const uint32_t kSizeOfInitializedDataField = 8;
const uint32_t kSectionAlignmentField = 32;
const uint32_t kFileAlignmentField = 36;
const uint32_t kSizeOfImageField = 56;
const uint32_t kCheckSumField = 64;
const uint32_t kSubsystemField = 68;

// The data directories, by their numbers.
const uint32_t kExportDirectory = 0;
const uint32_t kImportDirectory = 1;
const uint32_t kResourceDirectory = 2;
const uint32_t kCertificateDirectory = 4;
const uint32_t kRelocationDirectory = 5;
const uint32_t kMostDataDirectories = 16;

const uint32_t kSectionHeaderSize = 40;

// The file header: where the PE signature lies, the machine, and the sizes
// of what follows it.
struct PeHeader {
  uint32_t signature = 0;  // the file offset of "PE\0\0"
  uint16_t machine = 0;
  uint32_t sectionCount = 0;
  uint32_t optionalSize = 0;
  uint32_t characteristics = 0;

  uint32_t optionalOffset() const { return signature + 24; }
  uint64_t sectionTableOffset() const { return uint64_t(optionalOffset()) + optionalSize; }
  bool isDll() const { return (characteristics & 0x2000) != 0; }
};

struct DataDirectory {
  uint32_t rva = 0;  // a file offset for the certificate table
  uint32_t size = 0;
};

struct OptionalHeader {
  uint32_t offset = 0;  // in the file
  uint32_t size = 0;
  uint16_t magic = 0;
  uint16_t subsystem = 0;  // 0 when the header is too short to say
  uint32_t fileAlignment = 0;
  uint32_t sectionAlignment = 0;
  uint32_t directoryCount = 0;      // as the header gives it
  uint32_t directoriesOffset = 0;   // the first directory's, in the file
  std::vector<DataDirectory> directories;  // those of the count that the header holds

  // The directory of that number; zeros when the header holds none.
  DataDirectory directory(uint32_t index) const {
    return index < directories.size() ? directories[index] : DataDirectory();
  }
  // Whether the header holds every directory it counts, and no more than
  // the format has.
  bool directoriesWhole() const {
    return directoryCount <= kMostDataDirectories && directories.size() == directoryCount;
  }
};

struct PeSection {
  uint32_t virtualSize = 0;
  uint32_t virtualAddress = 0;
  uint32_t rawSize = 0;
  uint32_t rawOffset = 0;
  uint32_t characteristics = 0;
};

// The MZ header and the file header that it names.
Expected<PeHeader> readPeHeader(const Bytes& bytes);
// The optional header that follows it: cut short, or of neither format.
Expected<OptionalHeader> readOptionalHeader(const Bytes& bytes, const PeHeader& header);
// The section table after it.
Expected<std::vector<PeSection>> readSectionTable(const Bytes& bytes, const PeHeader& header);

// An image whose headers and section table were read.
struct PeFile {
  const Bytes* bytes = nullptr;
  PeHeader header;
  OptionalHeader optional;
  std::vector<PeSection> sections;

  // The file offset of `count` bytes at an RVA that lie in one section's
  // data in the file, in what the loader maps of it (its size in memory,
  // rounded up to the section alignment); false when they do not.
  bool fileOffsetOf(uint64_t rva, uint64_t count, uint64_t* offset) const;
  bool has(uint64_t offset, uint64_t count) const {
    return offset <= bytes->size() && count <= bytes->size() - offset;
  }
  const uint8_t* at(uint64_t offset) const { return bytes->data() + offset; }
};

// The headers and sections, each read in turn; the first fault found.
Expected<PeFile> readPeFile(const Bytes& bytes);

// The DLLs that the import table names, in order, walked as the loader
// walks it: each descriptor, its library's name, its two thunk arrays and
// the hints and names these point to, each in a section's data. Only what
// lies before the RVA `limit` counts. `namesWhole` is false when a name runs
// off the file unended, or past 4096 bytes.
struct ImportedLibraries {
  std::vector<std::string> names;
  bool namesWhole = true;
};
Expected<ImportedLibraries> readImports(const PeFile& file, uint64_t limit = 1ull << 32);

// The names that the export table exports, in its order.
Expected<std::vector<std::string>> readExports(const PeFile& file);

// A resource's type or name as the loader looks one up: a number, or (with
// `name` set) an ASCII name.
struct ResourceId {
  uint32_t number;
  const char* name;
};
// The data of the resource of that type and name in its first language, as
// the loader finds it (the first name of the type when `name` is the number
// 0); kResourceMissing when there is none, it lies outside the file or it is
// larger than 1 MiB.
Expected<std::string> findResource(const PeFile& file, ResourceId type, ResourceId name);

// Whether the certificate table holds an Authenticode signature: a PKCS#7
// certificate, within the file. Its validity is not checked.
bool hasAuthenticodeSignature(const PeFile& file);

// The PE checksum of an image whose checksum field lies at `field`.
uint32_t peChecksum(const Bytes& file, size_t field);

#endif  // PELLWORTH_PE_PE_FILE_H_
