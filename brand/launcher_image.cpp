#include "brand/launcher_image.h"

#include <algorithm>

#include "common/download_page.h"

namespace {

const uint32_t kMachineI386 = 0x14C;
const uint32_t kMachineAmd64 = 0x8664;
const uint32_t kMachineArm64 = 0xAA64;
const uint32_t kPe32Magic = 0x10B;
const uint32_t kPe32PlusMagic = 0x20B;
const uint32_t kDllFlag = 0x2000;
const uint32_t kSubsystemGui = 2;
const uint32_t kSubsystemConsole = 3;
const uint32_t kInitializedData = 0x40;
const uint32_t kImportDirectory = 1;
const uint32_t kResourceDirectory = 2;
const uint32_t kCertificateDirectory = 4;
const uint32_t kRelocationDirectory = 5;
const uint32_t kSectionHeaderSize = 40;

// The optional header's fields, by their offsets in it.
const uint32_t kSizeOfInitializedData = 8;
const uint32_t kSectionAlignment = 32;
const uint32_t kFileAlignment = 36;
const uint32_t kSizeOfImage = 56;
const uint32_t kCheckSum = 64;
const uint32_t kSubsystem = 68;

struct Section {
  uint32_t virtualSize, virtualAddress, rawSize, rawOffset, flags;
};

Section sectionAt(const LauncherImage& image, int index) {
  const Bytes& f = image.file;
  uint32_t at = image.sectionTable + kSectionHeaderSize * static_cast<uint32_t>(index);
  return {read32(f, at + 8), read32(f, at + 12), read32(f, at + 16), read32(f, at + 20),
          read32(f, at + 36)};
}

const char kNotOurs[] = "is not one of Pellworth's launchers";

// Whether the import table, as the loader walks it (each library's name, its
// two thunk arrays and the names they point to), lies wholly before `limit`,
// in data that the file holds. The resources and what follows them move when
// they are rewritten; an import that pointed there would point elsewhere.
bool importsLieBefore(const LauncherImage& image, uint32_t importRva, uint32_t limit) {
  const Bytes& f = image.file;
  auto offsetOf = [&](uint32_t rva, uint32_t count, uint32_t* offset) {
    if (rva >= limit || limit - rva < count)
      return false;
    for (uint32_t i = 0; i < image.sectionCount; ++i) {
      Section s = sectionAt(image, static_cast<int>(i));
      if (rva >= s.virtualAddress && rva - s.virtualAddress < s.rawSize &&
          s.rawSize - (rva - s.virtualAddress) >= count) {
        *offset = s.rawOffset + (rva - s.virtualAddress);
        return true;
      }
    }
    return false;
  };
  const uint32_t thunkSize = image.wide() ? 8 : 4;
  const uint32_t kMostEntries = 65536;
  uint32_t entries = 0;
  uint32_t at;
  for (uint32_t d = 0;; ++d, importRva += 20) {
    if (d == 4096 || !offsetOf(importRva, 20, &at))
      return false;
    uint32_t lookup = read32(f, at), name = read32(f, at + 12), bound = read32(f, at + 16);
    if (!lookup && !name && !bound && !read32(f, at + 4) && !read32(f, at + 8))
      return true;
    if (!offsetOf(name, 1, &at) || !offsetOf(bound, thunkSize, &at))
      return false;
    for (uint32_t thunk = lookup ? lookup : bound;; thunk += thunkSize) {
      if (++entries > kMostEntries || !offsetOf(thunk, thunkSize, &at))
        return false;
      uint32_t low = read32(f, at);
      uint32_t high = image.wide() ? read32(f, at + 4) : 0;
      if (!low && !high)
        break;
      bool byOrdinal = image.wide() ? (high & 0x80000000u) : (low & 0x80000000u);
      uint32_t hint;
      if (!byOrdinal && (high || !offsetOf(low, 3, &hint)))
        return false;
    }
  }
}

bool fail(std::string* error, const std::string& why) {
  *error = why;
  return false;
}

}  // namespace

bool readLauncherImage(const Bytes& file, LauncherImage* image, std::string* error) {
  image->file = file;
  const Bytes& f = image->file;
  if (f.size() < 64 || f[0] != 'M' || f[1] != 'Z')
    return fail(error, std::string(kNotOurs) + ": it is no Windows program (no MZ header)");
  uint32_t pe = read32(f, 60);
  if (!within(f.size(), pe, 24) || read32(f, pe) != 0x00004550)
    return fail(error, std::string(kNotOurs) + ": it has no PE header, or it is cut short");
  uint32_t machine = read16(f, pe + 4);
  image->sectionCount = read16(f, pe + 6);
  uint32_t optionalSize = read16(f, pe + 20);
  uint32_t characteristics = read16(f, pe + 22);
  image->optionalHeader = pe + 24;
  image->sectionTable = image->optionalHeader + optionalSize;
  uint32_t o = image->optionalHeader;
  if (machine != kMachineI386 && machine != kMachineAmd64 && machine != kMachineArm64)
    return fail(error, std::string(kNotOurs) + ": it is for another machine than x86, x64 or ARM64");
  image->amd64 = machine == kMachineAmd64;
  image->arm64 = machine == kMachineArm64;
  uint32_t directoryField = image->wide() ? 108 : 92;
  if (!within(f.size(), o, optionalSize) || optionalSize < directoryField + 4 ||
      !within(f.size(), image->sectionTable, kSectionHeaderSize * image->sectionCount))
    return fail(error, std::string(kNotOurs) + ": its headers are cut short");
  if (read16(f, o) != (image->wide() ? kPe32PlusMagic : kPe32Magic))
    return fail(error, std::string(kNotOurs) + ": its optional header is not that of its machine");
  if (characteristics & kDllFlag)
    return fail(error, std::string(kNotOurs) + ": it is a DLL");
  uint32_t subsystem = read16(f, o + kSubsystem);
  if (subsystem != kSubsystemGui && subsystem != kSubsystemConsole)
    return fail(error, std::string(kNotOurs) + ": it is neither a windowed nor a console program");
  image->console = subsystem == kSubsystemConsole;
  image->fileAlignment = read32(f, o + kFileAlignment);
  image->sectionAlignment = read32(f, o + kSectionAlignment);
  // As the format allows them: powers of two, the file's from 512 bytes to
  // 64 KiB, the sections' no smaller (and no larger than a launcher's could be).
  auto powerOfTwo = [](uint32_t n) { return n && !(n & (n - 1)); };
  if (!powerOfTwo(image->fileAlignment) || image->fileAlignment < 512 ||
      image->fileAlignment > 65536 || !powerOfTwo(image->sectionAlignment) ||
      image->sectionAlignment < image->fileAlignment || image->sectionAlignment > (1u << 20))
    return fail(error, std::string(kNotOurs) + ": its alignments are not those of a program");
  image->directories = o + directoryField + 4;
  uint32_t directoryCount = read32(f, o + directoryField);
  if (directoryCount > 16 || optionalSize < directoryField + 4 + 8 * directoryCount)
    return fail(error, std::string(kNotOurs) + ": its data directories are cut short");
  auto directory = [&](uint32_t index, uint32_t field) {
    return index < directoryCount ? read32(f, image->directories + 8 * index + field) : 0;
  };
  if (directory(kCertificateDirectory, 0) != 0)
    return fail(error, "is signed, and branding would break its signature: brand the unsigned "
                       "launcher, then sign the branded exe");

  // Every section's data lies in the file, one after the other, up to its end;
  // in memory too, each section lies after the one before it, as the loader
  // maps them. Only then does moving the last ones leave the others whole.
  uint32_t end = 0;
  uint64_t nextAddress = 0;
  for (uint32_t i = 0; i < image->sectionCount; ++i) {
    Section s = sectionAt(*image, static_cast<int>(i));
    if (s.rawSize && !within(f.size(), s.rawOffset, s.rawSize))
      return fail(error, std::string(kNotOurs) + ": it is cut short (a section ends past the "
                         "end of the file)");
    if (s.virtualAddress < nextAddress || (s.rawSize && s.rawOffset < end))
      return fail(error, std::string(kNotOurs) + ": its sections overlap or are out of order");
    uint64_t extent = s.virtualSize ? s.virtualSize : s.rawSize;
    nextAddress = (s.virtualAddress + extent + image->sectionAlignment - 1) /
                  image->sectionAlignment * image->sectionAlignment;
    if (s.rawSize)
      end = s.rawOffset + s.rawSize;
    if (s.virtualAddress == directory(kResourceDirectory, 0) && s.virtualAddress)
      image->resourceSection = static_cast<int>(i);
  }
  if (end != f.size())
    return fail(error, std::string(kNotOurs) + ": it has data after its last section");
  if (image->resourceSection < 0)
    return fail(error, std::string(kNotOurs) + ": it has no resource section");
  int after = image->resourceSection + 1;
  if (after < static_cast<int>(image->sectionCount)) {
    Section reloc = sectionAt(*image, after);
    Section rsrc = sectionAt(*image, image->resourceSection);
    if (after + 1 != static_cast<int>(image->sectionCount) ||
        reloc.virtualAddress != directory(kRelocationDirectory, 0) ||
        reloc.rawOffset != rsrc.rawOffset + rsrc.rawSize)
      return fail(error, std::string(kNotOurs) + ": sections other than its base relocations "
                         "follow its resources");
    image->relocationSection = after;
  }
  // Nothing but the resources and the relocations lies at or after the
  // resource section, so nothing else moves with them.
  uint32_t rsrcAddress = sectionAt(*image, image->resourceSection).virtualAddress;
  for (uint32_t i = 0; i < directoryCount; ++i) {
    if (i != kResourceDirectory && i != kRelocationDirectory && directory(i, 0) &&
        uint64_t(directory(i, 0)) + directory(i, 4) > rsrcAddress)
      return fail(error, std::string(kNotOurs) + ": a table of its header lies after its "
                         "resources");
  }
  if (directory(kImportDirectory, 0) &&
      !importsLieBefore(*image, directory(kImportDirectory, 0), rsrcAddress))
    return fail(error, std::string(kNotOurs) + ": its imports are damaged or lie after its "
                       "resources");

  Section rsrc = sectionAt(*image, image->resourceSection);
  uint32_t size =
      std::min(rsrc.rawSize, std::max(rsrc.virtualSize, directory(kResourceDirectory, 4)));
  Bytes section(f.begin() + rsrc.rawOffset, f.begin() + rsrc.rawOffset + size);
  std::string why;
  if (!readResourceTree(section, rsrc.virtualAddress, &image->resources, &why))
    return fail(error, std::string(kNotOurs) + ": " + why);
  Utf16 pageName;
  for (const char* c = PELLWORTH_DOWNLOAD_PAGE_RESOURCE; *c; ++c)
    pageName.push_back(static_cast<char16_t>(*c));
  bool hasPage = false;
  for (const Resource& r : image->resources)
    hasPage = hasPage || (r.type == ResourceKey::number(kDataType) &&
                          r.name == ResourceKey::text(pageName));
  if (!hasPage)
    return fail(error, std::string(kNotOurs) + ": it has no download page resource");
  return true;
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

Bytes withResources(const LauncherImage& image, const std::vector<Resource>& resources) {
  Section rsrc = sectionAt(image, image.resourceSection);
  Bytes tree = writeResourceTree(resources, rsrc.virtualAddress);
  uint32_t treeSize = static_cast<uint32_t>(tree.size());
  uint32_t rawSize = alignUp(treeSize, image.fileAlignment);

  Bytes out(image.file.begin(), image.file.begin() + rsrc.rawOffset);
  out.insert(out.end(), tree.begin(), tree.end());
  out.resize(rsrc.rawOffset + rawSize, 0);

  uint32_t header = image.sectionTable + kSectionHeaderSize * image.resourceSection;
  write32(&out, header + 8, treeSize);
  write32(&out, header + 16, rawSize);
  write32(&out, image.directories + 8 * kResourceDirectory + 4, treeSize);
  // Initialized data counts every such section's raw size, as the linker
  // counts it.
  uint32_t o = image.optionalHeader;
  if (rsrc.flags & kInitializedData)
    write32(&out, o + kSizeOfInitializedData,
            read32(out, o + kSizeOfInitializedData) - rsrc.rawSize + rawSize);
  uint32_t lastAddress = rsrc.virtualAddress;
  uint32_t lastSize = treeSize;
  if (image.relocationSection >= 0) {
    Section reloc = sectionAt(image, image.relocationSection);
    out.insert(out.end(), image.file.begin() + reloc.rawOffset,
               image.file.begin() + reloc.rawOffset + reloc.rawSize);
    uint32_t address = alignUp(rsrc.virtualAddress + treeSize, image.sectionAlignment);
    uint32_t relocHeader = image.sectionTable + kSectionHeaderSize * image.relocationSection;
    write32(&out, relocHeader + 12, address);
    write32(&out, relocHeader + 20, rsrc.rawOffset + rawSize);
    write32(&out, image.directories + 8 * kRelocationDirectory, address);
    lastAddress = address;
    lastSize = reloc.virtualSize;
  }
  // The image ends with its last section, as the linker rounds it.
  write32(&out, o + kSizeOfImage,
          alignUp(lastAddress + alignUp(lastSize, image.fileAlignment), image.sectionAlignment));
  write32(&out, o + kCheckSum, peChecksum(out, o + kCheckSum));
  return out;
}
