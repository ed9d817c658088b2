// The tools' PE reader (pe/), as each tool reads with it. The input is a
// program of resource changes (its length in the first two bytes) and an
// image (the rest). What holds for any image:
// - the check tool reads it or says why (one of its reasons), and then
//   finds the machine that the launcher's own reader of the machine finds;
// - what the branding tool takes for one of the launchers, the check tool
//   reads as an exe of a known machine, windowed or console as the branding
//   tool saw it (when it reads it: the branding tool need not read the
//   exports, nor an import's name to its end).
// When the branding tool takes the image, its resources are changed by the
// program (resources added, dropped, changed, or a brand with an icon from
// the input, its length in two bytes before it) and written into it; then:
// - the branding tool reads the written exe back as one of the launchers
//   exactly when the download page is among its resources, with the same
//   resources (type, name, language, data; one per type, name and language,
//   the last given), in the order of a resource directory;
// - writing those again gives the same bytes;
// - the check tool reads the written exe when it read the input, with the
//   same machine, imports and exports, and finds the resources that the
//   loader would: the manifest, the download page, the version details and
//   the first icon group, each in its first language.
#include <string.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "brand/branding.h"
#include "brand/icon_file.h"
#include "brand/launcher_image.h"
#include "brand/resource_tree.h"
#include "check/formats/dpi_awareness.h"
#include "check/formats/pe_image.h"
#include "common/download_page.h"
#include "common/pe_header.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

const size_t kMostResources = 64;

bool readFromBytes(void* context, unsigned long offset, unsigned char* bytes, int count) {
  const Bytes& image = *static_cast<const Bytes*>(context);
  if (offset > image.size() || static_cast<size_t>(count) > image.size() - offset)
    return false;
  memcpy(bytes, image.data() + offset, static_cast<size_t>(count));
  return true;
}

// The check tool's reasons for an image it cannot read.
bool isCheckReason(const std::string& error) {
  static const char* const kReasons[] = {
      "no MZ header",           "no PE header",          "optional header cut short",
      "unknown optional header", "section table cut short", "import table outside the file",
      "export table outside the file"};
  for (const char* reason : kReasons) {
    if (error == reason)
      return true;
  }
  return false;
}

// The check tool's reading of any image.
bool checkToolReads(Bytes* file, PeImage* image) {
  std::string error;
  bool read = readPeImage(*file, image, &error);
  FUZZ_CHECK(read == error.empty());
  FUZZ_CHECK(read || isCheckReason(error));
  unsigned short machine = peMachineOf(readFromBytes, file);
  if (read) {
    FUZZ_CHECK(machine == image->machine);
    FUZZ_CHECK(machineName(image->machine).size() < static_cast<size_t>(kPeMachineTextSize));
    dpiAwarenessOfManifest(image->manifest);
  }
  return read;
}

Utf16 units(const std::string& bytes) {
  Utf16 text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    // A byte from 0xF0 on starts a unit of two bytes: any UTF-16 unit occurs.
    if (b >= 0xF0 && i + 1 < bytes.size())
      text.push_back(static_cast<char16_t>((b << 8) | static_cast<unsigned char>(bytes[++i])));
    else
      text.push_back(b);
  }
  return text;
}

Utf16 pageName() {
  return units(PELLWORTH_DOWNLOAD_PAGE_RESOURCE);
}

ResourceKey keyOf(FuzzInput* input, bool type) {
  static const uint32_t kTypes[] = {kIconType, kDataType, kIconGroupType, kVersionType,
                                    kManifestType};
  uint8_t choice = input->byte();
  if (type && choice % 8 < 5)
    return ResourceKey::number(kTypes[choice % 8]);
  if (!type && choice % 8 == 0)
    return ResourceKey::text(pageName());
  if (choice & 1)
    return ResourceKey::text(units(input->text('\x01')));
  // Resource numbers are 16 bits (MAKEINTRESOURCE).
  return ResourceKey::number((input->u32() >> 16) & 0xFFFF);
}

Bytes bytesOf(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// A UTF-8 text from the input, or `fallback` where it is none.
std::string utf8Or(const std::string& text, const char* fallback) {
  return isStrictUtf8(text) ? text : fallback;
}

void runProgram(FuzzInput* program, const LauncherImage& image, std::vector<Resource>* resources) {
  *resources = image.resources;
  while (!program->empty()) {
    uint8_t op = program->byte();
    size_t count = resources->size();
    switch (op % 5) {
      case 0:
        if (count < kMostResources) {
          Resource r;
          r.type = keyOf(program, true);
          r.name = keyOf(program, false);
          r.language = (program->u32() >> 16) & 0xFFFF;
          r.data = bytesOf(program->text('\x01'));
          resources->push_back(r);
        }
        break;
      case 1:
        if (count)
          resources->erase(resources->begin() + program->byte() % count);
        break;
      case 2:
        if (count)
          (*resources)[program->byte() % count].data = bytesOf(program->text('\x01'));
        break;
      case 3:
        if (count)
          (*resources)[program->byte() % count].language = (program->u32() >> 16) & 0xFFFF;
        break;
      case 4: {
        // A brand, as pellworth-brand makes one: the icon, if the input
        // holds one, and the texts.
        std::vector<IconImage> icon;
        std::string error;
        size_t iconSize = static_cast<size_t>(program->byte()) << 8;
        iconSize |= program->byte();
        readIconFile(bytesOf(program->bytes(iconSize)), &icon, &error);
        BrandOptions options;
        options.product = utf8Or(program->text('\x01'), kDefaultProduct);
        options.company = utf8Or(program->text('\x01'), kDefaultCompany);
        std::string page = program->text('\x01');
        if (isDownloadPage(reinterpret_cast<const unsigned char*>(page.data()), page.size()))
          options.downloadPage = page;
        options.dpiAware = op & 0x80;
        LauncherImage changed;
        changed.amd64 = image.amd64;
        changed.arm64 = image.arm64;
        changed.resources = *resources;
        *resources = brandedResources(changed, options, icon);
        break;
      }
    }
  }
}

using Place = std::tuple<ResourceKey, ResourceKey, uint32_t>;

struct PlaceOrder {
  bool operator()(const Place& a, const Place& b) const {
    if (!(std::get<0>(a) == std::get<0>(b)))
      return std::get<0>(a) < std::get<0>(b);
    if (!(std::get<1>(a) == std::get<1>(b)))
      return std::get<1>(a) < std::get<1>(b);
    return std::get<2>(a) < std::get<2>(b);
  }
};

bool same(const Resource& a, const Resource& b) {
  return a.type == b.type && a.name == b.name && a.language == b.language && a.data == b.data;
}

std::string text(const Bytes& data) {
  return std::string(data.begin(), data.end());
}

// What the loader finds of `type`: the resource named `name` (the first
// name when `first`), in its first language; "" for none, or one larger than
// the check tool reads.
std::string loaderFinds(const std::vector<Resource>& canonical, uint32_t type,
                        const ResourceKey& name, bool first) {
  for (const Resource& r : canonical) {
    if (r.type == ResourceKey::number(type) && (first || r.name == name))
      return r.data.size() <= (1u << 20) ? text(r.data) : std::string();
  }
  return std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2)
    return 0;
  size_t programSize = (static_cast<size_t>(data[0]) << 8) | data[1];
  if (programSize > size - 2)
    programSize = size - 2;
  FuzzInput program(data + 2, programSize);
  Bytes file(data + 2 + programSize, data + size);

  PeImage before;
  bool checkRead = checkToolReads(&file, &before);
  LauncherImage image;
  std::string error;
  if (!readLauncherImage(file, &image, &error)) {
    static const char kNotOurs[] = "is not one of Pellworth's launchers: ";
    FUZZ_CHECK(error.compare(0, sizeof kNotOurs - 1, kNotOurs) == 0 ||
               error.compare(0, 10, "is signed,") == 0);
    return 0;
  }
  // (An export table or a name that the branding tool need not read may
  // keep the check tool from reading it.)
  FUZZ_CHECK(!checkRead || (!before.isDll && knownPeMachine(before.machine) &&
                            (before.subsystem == kSubsystemWindowsConsole) == image.console));
  std::vector<Resource> resources;
  runProgram(&program, image, &resources);

  // One resource per place, the last given, in the directory's order.
  std::map<Place, const Resource*, PlaceOrder> places;
  for (const Resource& r : resources)
    places[Place(r.type, r.name, r.language)] = &r;
  std::vector<Resource> canonical;
  bool hasPage = false;
  for (const auto& place : places) {
    canonical.push_back(*place.second);
    hasPage = hasPage || (place.second->type == ResourceKey::number(kDataType) &&
                          place.second->name == ResourceKey::text(pageName()));
  }

  Bytes written = withResources(image, resources);
  LauncherImage again;
  bool read = readLauncherImage(written, &again, &error);
  if (read != hasPage)
    fprintf(stderr, "written image %s: %s\n", read ? "read" : "refused", error.c_str());
  FUZZ_CHECK(read == hasPage);
  if (read) {
    FUZZ_CHECK(again.resources.size() == canonical.size());
    for (size_t i = 0; i < canonical.size(); ++i)
      FUZZ_CHECK(same(again.resources[i], canonical[i]));
    FUZZ_CHECK(withResources(again, again.resources) == written);
  }

  if (!checkRead)
    return 0;
  PeImage after;
  std::string why;
  bool readBack = readPeImage(written, &after, &why);
  if (!readBack)
    fprintf(stderr, "written image refused by the check tool's reader: %s\n", why.c_str());
  FUZZ_CHECK(readBack);
  FUZZ_CHECK(after.manifest == loaderFinds(canonical, kManifestType, ResourceKey::number(1), false));
  FUZZ_CHECK(after.versionInfo == loaderFinds(canonical, kVersionType, ResourceKey::number(1), false));
  FUZZ_CHECK(after.iconGroup == loaderFinds(canonical, kIconGroupType, ResourceKey(), true));
  FUZZ_CHECK(after.downloadPage ==
             loaderFinds(canonical, kDataType, ResourceKey::text(pageName()), false));
  FUZZ_CHECK(after.machine == before.machine && after.imports == before.imports &&
             after.exports == before.exports);
  return 0;
}
