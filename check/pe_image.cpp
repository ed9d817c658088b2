#include "check/pe_image.h"

#include "common/download_page.h"

namespace {

// Where the optional header keeps the subsystem, in PE32 and PE32+ alike.
const uint32_t kSubsystemOffset = 68;
const uint32_t kPe32Magic = 0x10B;
const uint32_t kPe32PlusMagic = 0x20B;
const uint32_t kDllCharacteristic = 0x2000;
const uint32_t kExportDirectory = 0;
const uint32_t kImportDirectory = 1;
const uint32_t kResourceDirectory = 2;
const uint32_t kManifestResourceType = 24;  // RT_MANIFEST
const uint32_t kProcessManifestId = 1;      // the one the loader reads for an exe
const uint32_t kVersionResourceType = 16;   // RT_VERSION, number 1
const uint32_t kIconGroupResourceType = 14; // RT_GROUP_ICON
const uint32_t kSubdirectoryFlag = 0x80000000u;
const uint32_t kCertificateDirectory = 4;
const uint32_t kCertificateRevision2 = 0x0200;
const uint32_t kCertificatePkcsSignedData = 0x0002;

struct Section {
  uint32_t virtualAddress;
  uint32_t virtualSize;
  uint32_t rawOffset;
  uint32_t rawSize;
};

class Image {
 public:
  explicit Image(const Bytes& bytes) : bytes_(bytes) {}

  bool has(uint64_t offset, uint64_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  const uint8_t* at(uint64_t offset) const { return bytes_.data() + offset; }

  // File offset of a relative virtual address; false outside every section.
  bool offsetOf(uint32_t rva, uint64_t* offset) const {
    for (const Section& s : sections_) {
      uint32_t extent = s.virtualSize ? s.virtualSize : s.rawSize;
      if (rva >= s.virtualAddress && rva - s.virtualAddress < extent &&
          rva - s.virtualAddress < s.rawSize) {
        *offset = static_cast<uint64_t>(s.rawOffset) + (rva - s.virtualAddress);
        return true;
      }
    }
    return false;
  }

  // A zero-terminated name at an RVA; false when it runs off the file.
  bool nameAt(uint32_t rva, std::string* name) const {
    uint64_t offset;
    if (!offsetOf(rva, &offset))
      return false;
    name->clear();
    for (; offset < bytes_.size(); ++offset) {
      char c = static_cast<char>(bytes_[offset]);
      if (c == '\0')
        return true;
      if (name->size() > 4096)
        return false;
      *name += c;
    }
    return false;
  }

  std::vector<Section> sections_;

 private:
  const Bytes& bytes_;
};

bool readImports(const Image& image, uint32_t rva, std::vector<std::string>* imports) {
  uint64_t offset;
  if (!image.offsetOf(rva, &offset))
    return false;
  for (int i = 0; i < 4096; ++i, offset += 20) {
    if (!image.has(offset, 20))
      return false;
    const uint8_t* descriptor = image.at(offset);
    bool empty = true;
    for (int b = 0; b < 20; ++b)
      empty = empty && descriptor[b] == 0;
    if (empty)
      return true;
    std::string name;
    if (!image.nameAt(le32(descriptor + 12), &name))
      return false;
    imports->push_back(name);
  }
  return false;
}

bool readExports(const Image& image, uint32_t rva, std::vector<std::string>* exports) {
  uint64_t offset;
  if (!image.offsetOf(rva, &offset) || !image.has(offset, 40))
    return false;
  uint32_t count = le32(image.at(offset + 24));
  uint32_t namesRva = le32(image.at(offset + 32));
  if (count == 0)
    return true;
  uint64_t names;
  if (count > 65536 || !image.offsetOf(namesRva, &names) || !image.has(names, 4ull * count))
    return false;
  for (uint32_t i = 0; i < count; ++i) {
    std::string name;
    if (!image.nameAt(le32(image.at(names + 4ull * i)), &name))
      return false;
    exports->push_back(name);
  }
  return true;
}

// A resource's name or type: a number, or (when `name` is set) an ASCII name.
struct ResourceKey {
  uint32_t id;
  const char* name;
};

bool isNamed(const Image& image, uint64_t base, uint32_t word, const char* name) {
  uint64_t at = base + (word & ~kSubdirectoryFlag);
  if (!image.has(at, 2))
    return false;
  uint32_t length = le16(image.at(at));
  if (!image.has(at + 2, 2ull * length))
    return false;
  const uint8_t* units = image.at(at + 2);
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
bool resourceEntry(const Image& image, uint64_t base, uint64_t directory, ResourceKey key,
                   uint32_t* target) {
  if (!image.has(base + directory, 16))
    return false;
  const uint8_t* header = image.at(base + directory);
  uint32_t named = le16(header + 12);
  uint32_t numbered = le16(header + 14);
  uint64_t entries = base + directory + 16;
  if (!image.has(entries, 8ull * (named + numbered)))
    return false;
  // Named entries come first; numbered ones follow, in rising order.
  uint32_t first = key.name || key.id == 0 ? 0 : named;
  uint32_t end = key.name ? named : named + numbered;
  for (uint32_t i = first; i < end; ++i) {
    const uint8_t* entry = image.at(entries + 8ull * i);
    bool match = key.name ? isNamed(image, base, le32(entry), key.name)
                          : key.id == 0 || le32(entry) == key.id;
    if (match) {
      *target = le32(entry + 4);
      return true;
    }
  }
  return false;
}

// A resource by type, name and first language, as the loader finds it;
// false when there is none or it lies outside the file.
bool readResource(const Image& image, uint32_t rva, ResourceKey type, ResourceKey name,
                  std::string* data) {
  uint64_t base;
  if (!image.offsetOf(rva, &base))
    return false;
  uint32_t typeWord, nameWord, language;
  if (!resourceEntry(image, base, 0, type, &typeWord) || !(typeWord & kSubdirectoryFlag) ||
      !resourceEntry(image, base, typeWord & ~kSubdirectoryFlag, name, &nameWord) ||
      !(nameWord & kSubdirectoryFlag) ||
      !resourceEntry(image, base, nameWord & ~kSubdirectoryFlag, {0, nullptr}, &language) ||
      (language & kSubdirectoryFlag) || !image.has(base + language, 16))
    return false;
  const uint8_t* entry = image.at(base + language);
  uint64_t offset;
  uint32_t size = le32(entry + 4);
  if (!image.offsetOf(le32(entry), &offset) || !image.has(offset, size) || size > (1u << 20))
    return false;
  data->assign(reinterpret_cast<const char*>(image.at(offset)), size);
  return true;
}

}  // namespace

std::string machineName(uint16_t machine) {
  char text[kPeMachineTextSize];
  formatPeMachine(machine, text);
  return text;
}

bool readPeImage(const Bytes& bytes, PeImage* result, std::string* error) {
  Image image(bytes);
  unsigned long signature = 0;
  if (!image.has(0, kMzHeaderSize) || !peSignatureOffset(image.at(0), &signature)) {
    *error = "no MZ header";
    return false;
  }
  uint64_t pe = signature;
  if (!image.has(pe, 24) || !isPeSignature(image.at(pe))) {
    *error = "no PE header";
    return false;
  }
  PeImage parsed;
  const uint8_t* coff = image.at(pe + 4);
  parsed.machine = peMachineAt(image.at(pe));
  uint32_t sectionCount = le16(coff + 2);
  uint32_t optionalSize = le16(coff + 16);
  parsed.isDll = (le16(coff + 18) & kDllCharacteristic) != 0;
  uint64_t optional = pe + 24;
  if (!image.has(optional, optionalSize) || optionalSize < 2) {
    *error = "optional header cut short";
    return false;
  }
  uint32_t magic = le16(image.at(optional));
  uint64_t directoryCountAt;
  if (magic == kPe32Magic) {
    directoryCountAt = 92;
  } else if (magic == kPe32PlusMagic) {
    directoryCountAt = 108;
  } else {
    *error = "unknown optional header";
    return false;
  }
  if (optionalSize >= kSubsystemOffset + 2)
    parsed.subsystem = static_cast<uint16_t>(le16(image.at(optional + kSubsystemOffset)));
  uint32_t directoryCount = 0;
  if (optionalSize >= directoryCountAt + 4)
    directoryCount = le32(image.at(optional + directoryCountAt));
  uint64_t directories = optional + directoryCountAt + 4;
  auto directory = [&](uint32_t index, uint32_t* rva, uint32_t* size) {
    *rva = 0;
    *size = 0;
    if (index >= directoryCount || directoryCountAt + 4 + 8ull * (index + 1) > optionalSize)
      return;
    *rva = le32(image.at(directories + 8ull * index));
    *size = le32(image.at(directories + 8ull * index + 4));
  };

  uint64_t sections = optional + optionalSize;
  if (!image.has(sections, 40ull * sectionCount)) {
    *error = "section table cut short";
    return false;
  }
  for (uint32_t i = 0; i < sectionCount; ++i) {
    const uint8_t* s = image.at(sections + 40ull * i);
    image.sections_.push_back({le32(s + 12), le32(s + 8), le32(s + 20), le32(s + 16)});
  }

  uint32_t rva, size;
  directory(kImportDirectory, &rva, &size);
  if (rva && !readImports(image, rva, &parsed.imports)) {
    *error = "import table outside the file";
    return false;
  }
  directory(kExportDirectory, &rva, &size);
  if (rva && !readExports(image, rva, &parsed.exports)) {
    *error = "export table outside the file";
    return false;
  }
  // A resource table that cannot be read is taken as no manifest.
  directory(kResourceDirectory, &rva, &size);
  if (rva) {
    readResource(image, rva, {kManifestResourceType, nullptr}, {kProcessManifestId, nullptr},
                 &parsed.manifest);
    readResource(image, rva, {kDownloadPageResourceType, nullptr},
                 {0, PELLWORTH_DOWNLOAD_PAGE_RESOURCE}, &parsed.downloadPage);
    readResource(image, rva, {kVersionResourceType, nullptr}, {1, nullptr}, &parsed.versionInfo);
    readResource(image, rva, {kIconGroupResourceType, nullptr}, {0, nullptr}, &parsed.iconGroup);
  }
  // The certificate table's address is a file offset, not an RVA: the
  // loader maps none of it, so a damaged one is no reason to refuse the image.
  directory(kCertificateDirectory, &rva, &size);
  if (rva && size >= 8 && image.has(rva, size)) {
    uint32_t length = le32(image.at(rva));
    parsed.signedImage = length >= 8 && length <= size &&
                         le16(image.at(rva + 4)) == kCertificateRevision2 &&
                         le16(image.at(rva + 6)) == kCertificatePkcsSignedData;
  }
  *result = parsed;
  return true;
}
