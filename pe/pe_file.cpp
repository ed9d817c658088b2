#include "pe/pe_file.h"

namespace {

const PeMachine kMachines[] = {
    {kMachineI386, kPe32Magic},
    {kMachineAmd64, kPe32PlusMagic},
    {kMachineArm64, kPe32PlusMagic},
};

const uint32_t kSubdirectoryFlag = 0x80000000u;
const uint32_t kCertificateRevision2 = 0x0200;
const uint32_t kCertificatePkcsSignedData = 0x0002;
const size_t kMostNameLength = 4096;
const uint32_t kMostImportDescriptors = 4096;
const uint32_t kMostImportThunks = 65536;
const uint32_t kMostExports = 65536;
const uint32_t kMostResourceSize = 1u << 20;

uint32_t le16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t le32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool within(const Bytes& bytes, uint64_t offset, uint64_t count) {
  return offset <= bytes.size() && count <= bytes.size() - offset;
}

// A zero-terminated name at a file offset; false when it runs off the file
// or is longer than any name the tools read.
bool nameAt(const PeFile& file, uint64_t offset, std::string* name) {
  name->clear();
  for (; offset < file.bytes->size(); ++offset) {
    char c = static_cast<char>((*file.bytes)[offset]);
    if (c == '\0')
      return true;
    if (name->size() > kMostNameLength)
      return false;
    *name += c;
  }
  return false;
}

bool nameAtRva(const PeFile& file, uint32_t rva, std::string* name) {
  uint64_t offset;
  return file.fileOffsetOf(rva, 1, &offset) && nameAt(file, offset, name);
}

bool isNamed(const PeFile& file, uint64_t base, uint32_t word, const char* name) {
  uint64_t at = base + (word & ~kSubdirectoryFlag);
  if (!file.has(at, 2))
    return false;
  uint32_t length = le16(file.at(at));
  if (!file.has(at + 2, 2ull * length))
    return false;
  const uint8_t* units = file.at(at + 2);
  uint32_t i = 0;
  for (; i < length && name[i]; ++i) {
    if (le16(units + 2 * i) != static_cast<unsigned char>(name[i]))
      return false;
  }
  return i == length && !name[i];
}

// The entry of a resource directory, at `directory` (an offset into the
// resource section that starts at `base`), for `key`, or the first entry
// when `key` is the number 0; its offset word in `target`.
bool resourceEntry(const PeFile& file, uint64_t base, uint64_t directory, ResourceId key,
                   uint32_t* target) {
  if (!file.has(base + directory, 16))
    return false;
  const uint8_t* header = file.at(base + directory);
  uint32_t named = le16(header + 12);
  uint32_t numbered = le16(header + 14);
  uint64_t entries = base + directory + 16;
  if (!file.has(entries, 8ull * (named + numbered)))
    return false;
  // Named entries come first; numbered ones follow, in rising order.
  uint32_t first = key.name || key.number == 0 ? 0 : named;
  uint32_t end = key.name ? named : named + numbered;
  for (uint32_t i = first; i < end; ++i) {
    const uint8_t* entry = file.at(entries + 8ull * i);
    bool match = key.name ? isNamed(file, base, le32(entry), key.name)
                          : key.number == 0 || le32(entry) == key.number;
    if (match) {
      *target = le32(entry + 4);
      return true;
    }
  }
  return false;
}

}  // namespace

const PeMachine* knownPeMachine(uint16_t machine) {
  for (const PeMachine& row : kMachines) {
    if (row.machine == machine)
      return &row;
  }
  return nullptr;
}

Expected<PeHeader> readPeHeader(const Bytes& bytes) {
  if (!within(bytes, 0, 64) || bytes[0] != 'M' || bytes[1] != 'Z')
    return PeError::kNoMzHeader;
  PeHeader header;
  header.signature = le32(&bytes[60]);
  if (!within(bytes, header.signature, 24) || le32(&bytes[header.signature]) != 0x00004550)
    return PeError::kNoPeHeader;
  const uint8_t* coff = &bytes[header.signature + 4];
  header.machine = static_cast<uint16_t>(le16(coff));
  header.sectionCount = le16(coff + 2);
  header.optionalSize = le16(coff + 16);
  header.characteristics = le16(coff + 18);
  return header;
}

Expected<OptionalHeader> readOptionalHeader(const Bytes& bytes, const PeHeader& header) {
  OptionalHeader optional;
  optional.offset = header.optionalOffset();
  optional.size = header.optionalSize;
  if (!within(bytes, optional.offset, optional.size) || optional.size < 2)
    return PeError::kOptionalHeaderCutShort;
  const uint8_t* o = &bytes[optional.offset];
  optional.magic = static_cast<uint16_t>(le16(o));
  if (optional.magic != kPe32Magic && optional.magic != kPe32PlusMagic)
    return PeError::kUnknownOptionalHeader;
  uint32_t countAt = optional.magic == kPe32PlusMagic ? 108 : 92;
  if (optional.size >= kFileAlignmentField + 4) {
    optional.sectionAlignment = le32(o + kSectionAlignmentField);
    optional.fileAlignment = le32(o + kFileAlignmentField);
  }
  if (optional.size >= kSubsystemField + 2)
    optional.subsystem = static_cast<uint16_t>(le16(o + kSubsystemField));
  optional.directoriesOffset = optional.offset + countAt + 4;
  if (optional.size >= countAt + 4)
    optional.directoryCount = le32(o + countAt);
  for (uint32_t i = 0; i < optional.directoryCount && countAt + 4 + 8ull * (i + 1) <= optional.size;
       ++i) {
    const uint8_t* d = o + countAt + 4 + 8 * i;
    optional.directories.push_back({le32(d), le32(d + 4)});
  }
  return optional;
}

Expected<std::vector<PeSection>> readSectionTable(const Bytes& bytes, const PeHeader& header) {
  uint64_t table = header.sectionTableOffset();
  if (!within(bytes, table, uint64_t(kSectionHeaderSize) * header.sectionCount))
    return PeError::kSectionTableCutShort;
  std::vector<PeSection> sections;
  for (uint32_t i = 0; i < header.sectionCount; ++i) {
    const uint8_t* s = &bytes[table + kSectionHeaderSize * i];
    sections.push_back({le32(s + 8), le32(s + 12), le32(s + 16), le32(s + 20), le32(s + 36)});
  }
  return sections;
}

Expected<PeFile> readPeFile(const Bytes& bytes) {
  Expected<PeHeader> header = readPeHeader(bytes);
  if (!header)
    return header.error();
  Expected<OptionalHeader> optional = readOptionalHeader(bytes, *header);
  if (!optional)
    return optional.error();
  Expected<std::vector<PeSection>> sections = readSectionTable(bytes, *header);
  if (!sections)
    return sections.error();
  return PeFile{&bytes, *header, *optional, *sections};
}

bool PeFile::fileOffsetOf(uint64_t rva, uint64_t count, uint64_t* offset) const {
  // The loader maps a section's size in memory, rounded up to the section
  // alignment, of its data in the file.
  uint64_t alignment = optional.sectionAlignment ? optional.sectionAlignment : 1;
  for (const PeSection& s : sections) {
    uint64_t mapped = s.virtualSize ? s.virtualSize : s.rawSize;
    mapped = (mapped + alignment - 1) / alignment * alignment;
    if (rva >= s.virtualAddress && rva - s.virtualAddress < s.rawSize &&
        rva - s.virtualAddress < mapped && s.rawSize - (rva - s.virtualAddress) >= count) {
      *offset = uint64_t(s.rawOffset) + (rva - s.virtualAddress);
      return has(*offset, count);
    }
  }
  return false;
}

Expected<ImportedLibraries> readImports(const PeFile& file, uint64_t limit) {
  auto offsetOf = [&](uint64_t rva, uint32_t count, uint64_t* offset) {
    return rva < limit && limit - rva >= count && file.fileOffsetOf(rva, count, offset);
  };
  const uint32_t thunkSize = file.optional.magic == kPe32PlusMagic ? 8 : 4;
  ImportedLibraries imports;
  uint32_t entries = 0;
  uint64_t at;
  uint64_t rva = file.optional.directory(kImportDirectory).rva;
  for (uint32_t d = 0;; ++d, rva += 20) {
    if (d == kMostImportDescriptors || !offsetOf(rva, 20, &at))
      return PeError::kImportsOutsideFile;
    const uint8_t* descriptor = file.at(at);
    uint32_t lookup = le32(descriptor), name = le32(descriptor + 12),
             bound = le32(descriptor + 16);
    if (!lookup && !name && !bound && !le32(descriptor + 4) && !le32(descriptor + 8))
      return imports;
    uint64_t nameAtOffset;
    if (!offsetOf(name, 1, &nameAtOffset) || !offsetOf(bound, thunkSize, &at))
      return PeError::kImportsOutsideFile;
    std::string library;
    imports.namesWhole = nameAt(file, nameAtOffset, &library) && imports.namesWhole;
    imports.names.push_back(library);
    for (uint64_t thunk = lookup ? lookup : bound;; thunk += thunkSize) {
      if (++entries > kMostImportThunks || !offsetOf(thunk, thunkSize, &at))
        return PeError::kImportsOutsideFile;
      uint32_t low = le32(file.at(at));
      uint32_t high = thunkSize == 8 ? le32(file.at(at + 4)) : 0;
      if (!low && !high)
        break;
      bool byOrdinal = thunkSize == 8 ? (high & 0x80000000u) : (low & 0x80000000u);
      uint64_t hint;
      if (!byOrdinal && (high || !offsetOf(low, 3, &hint)))
        return PeError::kImportsOutsideFile;
    }
  }
}

Expected<std::vector<std::string>> readExports(const PeFile& file) {
  uint64_t offset;
  if (!file.fileOffsetOf(file.optional.directory(kExportDirectory).rva, 1, &offset) ||
      !file.has(offset, 40))
    return PeError::kExportsOutsideFile;
  uint32_t count = le32(file.at(offset + 24));
  uint32_t namesRva = le32(file.at(offset + 32));
  std::vector<std::string> exports;
  if (count == 0)
    return exports;
  uint64_t names;
  if (count > kMostExports || !file.fileOffsetOf(namesRva, 1, &names) ||
      !file.has(names, 4ull * count))
    return PeError::kExportsOutsideFile;
  for (uint32_t i = 0; i < count; ++i) {
    std::string name;
    if (!nameAtRva(file, le32(file.at(names + 4ull * i)), &name))
      return PeError::kExportsOutsideFile;
    exports.push_back(name);
  }
  return exports;
}

Expected<std::string> findResource(const PeFile& file, ResourceId type, ResourceId name) {
  uint64_t base;
  if (!file.fileOffsetOf(file.optional.directory(kResourceDirectory).rva, 1, &base))
    return PeError::kResourceMissing;
  uint32_t typeWord, nameWord, language;
  if (!resourceEntry(file, base, 0, type, &typeWord) || !(typeWord & kSubdirectoryFlag) ||
      !resourceEntry(file, base, typeWord & ~kSubdirectoryFlag, name, &nameWord) ||
      !(nameWord & kSubdirectoryFlag) ||
      !resourceEntry(file, base, nameWord & ~kSubdirectoryFlag, {0, nullptr}, &language) ||
      (language & kSubdirectoryFlag) || !file.has(base + language, 16))
    return PeError::kResourceMissing;
  const uint8_t* entry = file.at(base + language);
  uint64_t offset;
  uint32_t size = le32(entry + 4);
  if (!file.fileOffsetOf(le32(entry), 1, &offset) || !file.has(offset, size) ||
      size > kMostResourceSize)
    return PeError::kResourceMissing;
  return std::string(reinterpret_cast<const char*>(file.at(offset)), size);
}

bool hasAuthenticodeSignature(const PeFile& file) {
  // The certificate table's address is a file offset, not an RVA: the
  // loader maps none of it.
  DataDirectory table = file.optional.directory(kCertificateDirectory);
  if (!table.rva || table.size < 8 || !file.has(table.rva, table.size))
    return false;
  uint32_t length = le32(file.at(table.rva));
  return length >= 8 && length <= table.size &&
         le16(file.at(table.rva + 4)) == kCertificateRevision2 &&
         le16(file.at(table.rva + 6)) == kCertificatePkcsSignedData;
}

uint32_t peChecksum(const Bytes& file, size_t field) {
  uint64_t sum = 0;
  for (size_t at = 0; at < file.size(); at += 2) {
    if (at == field || at == field + 2)
      continue;
    uint32_t word = file[at] | (at + 1 < file.size() ? file[at + 1] << 8 : 0);
    sum += word;
    sum = (sum & 0xFFFF) + (sum >> 16);
  }
  sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint32_t>(sum + file.size());
}
