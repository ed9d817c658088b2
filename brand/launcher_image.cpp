#include "brand/launcher_image.h"

#include <algorithm>

#include "common/download_page.h"

namespace {

const uint32_t kInitializedData = 0x40;

const char kNotOurs[] = "is not one of Pellworth's launchers";

bool fail(std::string* error, const std::string& why) {
  *error = why;
  return false;
}

}  // namespace

bool readLauncherImage(const Bytes& file, LauncherImage* image, std::string* error) {
  image->file = file;
  const Bytes& f = image->file;
  Expected<PeHeader> header = readPeHeader(f);
  if (!header && header.error() == PeError::kNoMzHeader)
    return fail(error, std::string(kNotOurs) + ": it is no Windows program (no MZ header)");
  if (!header)
    return fail(error, std::string(kNotOurs) + ": it has no PE header, or it is cut short");
  const PeMachine* machine = knownPeMachine(header->machine);
  if (!machine)
    return fail(error, std::string(kNotOurs) + ": it is for another machine than x86, x64 or ARM64");
  image->amd64 = header->machine == kMachineAmd64;
  image->arm64 = header->machine == kMachineArm64;
  Expected<OptionalHeader> optional = readOptionalHeader(f, *header);
  Expected<std::vector<PeSection>> sections = readSectionTable(f, *header);
  uint32_t directoryField = machine->magic == kPe32PlusMagic ? 108 : 92;
  if ((!optional && optional.error() == PeError::kOptionalHeaderCutShort) ||
      header->optionalSize < directoryField + 4 || !sections)
    return fail(error, std::string(kNotOurs) + ": its headers are cut short");
  if (!optional || optional->magic != machine->magic)
    return fail(error, std::string(kNotOurs) + ": its optional header is not that of its machine");
  if (header->isDll())
    return fail(error, std::string(kNotOurs) + ": it is a DLL");
  if (optional->subsystem != kSubsystemWindowsGui && optional->subsystem != kSubsystemWindowsConsole)
    return fail(error, std::string(kNotOurs) + ": it is neither a windowed nor a console program");
  image->console = optional->subsystem == kSubsystemWindowsConsole;
  image->optionalHeader = optional->offset;
  image->sectionTable = static_cast<uint32_t>(header->sectionTableOffset());
  image->fileAlignment = optional->fileAlignment;
  image->sectionAlignment = optional->sectionAlignment;
  image->directories = optional->directoriesOffset;
  image->sections = *sections;
  // As the format allows them: powers of two, the file's from 512 bytes to
  // 64 KiB, the sections' no smaller (and no larger than a launcher's could be).
  auto powerOfTwo = [](uint32_t n) { return n && !(n & (n - 1)); };
  if (!powerOfTwo(image->fileAlignment) || image->fileAlignment < 512 ||
      image->fileAlignment > 65536 || !powerOfTwo(image->sectionAlignment) ||
      image->sectionAlignment < image->fileAlignment || image->sectionAlignment > (1u << 20))
    return fail(error, std::string(kNotOurs) + ": its alignments are not those of a program");
  if (!optional->directoriesWhole())
    return fail(error, std::string(kNotOurs) + ": its data directories are cut short");
  auto directory = [&](uint32_t index) { return optional->directory(index); };
  if (directory(kCertificateDirectory).rva != 0)
    return fail(error, "is signed, and branding would break its signature: brand the unsigned "
                       "launcher, then sign the branded exe");

  // Every section's data lies in the file, one after the other, up to its end;
  // in memory too, each section lies after the one before it, as the loader
  // maps them. Only then does moving the last ones leave the others whole.
  uint32_t end = 0;
  uint64_t nextAddress = 0;
  for (size_t i = 0; i < image->sections.size(); ++i) {
    const PeSection& s = image->sections[i];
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
    if (s.virtualAddress == directory(kResourceDirectory).rva && s.virtualAddress)
      image->resourceSection = static_cast<int>(i);
  }
  if (end != f.size())
    return fail(error, std::string(kNotOurs) + ": it has data after its last section");
  if (image->resourceSection < 0)
    return fail(error, std::string(kNotOurs) + ": it has no resource section");
  const PeSection rsrc = image->sections[image->resourceSection];
  size_t after = static_cast<size_t>(image->resourceSection) + 1;
  if (after < image->sections.size()) {
    const PeSection& reloc = image->sections[after];
    if (after + 1 != image->sections.size() ||
        reloc.virtualAddress != directory(kRelocationDirectory).rva ||
        reloc.rawOffset != rsrc.rawOffset + rsrc.rawSize)
      return fail(error, std::string(kNotOurs) + ": sections other than its base relocations "
                         "follow its resources");
    image->relocationSection = static_cast<int>(after);
  }
  // Nothing but the resources and the relocations lies at or after the
  // resource section, so nothing else moves with them.
  for (uint32_t i = 0; i < optional->directoryCount; ++i) {
    if (i != kResourceDirectory && i != kRelocationDirectory && directory(i).rva &&
        uint64_t(directory(i).rva) + directory(i).size > rsrc.virtualAddress)
      return fail(error, std::string(kNotOurs) + ": a table of its header lies after its "
                         "resources");
  }
  // The resources and what follows them move when they are rewritten: an
  // import that pointed there would point elsewhere.
  if (directory(kImportDirectory).rva &&
      !readImports(PeFile{&f, *header, *optional, *sections}, rsrc.virtualAddress))
    return fail(error, std::string(kNotOurs) + ": its imports are damaged or lie after its "
                       "resources");

  uint32_t size =
      std::min(rsrc.rawSize, std::max(rsrc.virtualSize, directory(kResourceDirectory).size));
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

Bytes withResources(const LauncherImage& image, const std::vector<Resource>& resources) {
  const PeSection& rsrc = image.sections[image.resourceSection];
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
  if (rsrc.characteristics & kInitializedData)
    write32(&out, o + kSizeOfInitializedDataField,
            read32(out, o + kSizeOfInitializedDataField) - rsrc.rawSize + rawSize);
  uint32_t lastAddress = rsrc.virtualAddress;
  uint32_t lastSize = treeSize;
  if (image.relocationSection >= 0) {
    const PeSection& reloc = image.sections[image.relocationSection];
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
  write32(&out, o + kSizeOfImageField,
          alignUp(lastAddress + alignUp(lastSize, image.fileAlignment), image.sectionAlignment));
  write32(&out, o + kCheckSumField, peChecksum(out, o + kCheckSumField));
  return out;
}
