#include "brand/launcher_image.h"

#include <string>

#include "brand/icon_file.h"
#include "common/download_page.h"
#include "gtest/gtest.h"

namespace {

// The PE signature at 64 takes 4 bytes and the file header 20, which gives 88. The optional header
// is 240 bytes long: 112 of fixed fields, then 16 directory entries of 8, hence the two offsets
// below.
const uint32_t kOptional = 64 + 24;     // the optional header of the image below
const uint32_t kSections = kOptional + 240;
const uint32_t kDirectories = kOptional + 112;

Utf16 units(const char* text) {
  Utf16 u;
  for (; *text; ++text)
    u.push_back(static_cast<char16_t>(*text));
  return u;
}

std::vector<Resource> pageResources(const std::string& page) {
  Resource r;
  r.type = ResourceKey::number(kDataType);
  r.name = ResourceKey::text(units(PELLWORTH_DOWNLOAD_PAGE_RESOURCE));
  r.language = 0x409;
  r.data.assign(page.begin(), page.end());
  return {r};
}

// Fills one 40-byte entry of the section table. The name field is 8 bytes wide, and what a shorter
// name leaves of it relies on the image being zeroed beforehand.
void section(Bytes* image, int index, const char* name, uint32_t virtualSize, uint32_t address,
             uint32_t rawSize, uint32_t rawOffset, uint32_t flags) {
  uint32_t at = kSections + 40 * index;
  for (int i = 0; name[i]; ++i)
    (*image)[at + i] = static_cast<uint8_t>(name[i]);
  write32(image, at + 8, virtualSize);
  write32(image, at + 12, address);
  write32(image, at + 16, rawSize);
  write32(image, at + 20, rawOffset);
  write32(image, at + 36, flags);
}

// A 64-bit windowed exe as the linker lays one out: code, the resources (a
// download page), the base relocations last.
Bytes launcherImage() {
  // The tree's data entries hold addresses in memory, not offsets, so the address given here has
  // to be the one that .rsrc gets in its section header and directory entry.
  Bytes rsrc = writeResourceTree(pageResources("https://example.com/java"), 0x2000);
  uint32_t rsrcRaw = alignUp(static_cast<uint32_t>(rsrc.size()), 0x200);
  Bytes image(0x400 + rsrcRaw + 0x200, 0);
  image[0] = 'M';
  image[1] = 'Z';
  write32(&image, 60, 64);
  write32(&image, 64, 0x4550);
  write16(&image, 68, 0x8664);
  write16(&image, 70, 3);
  write16(&image, 84, 240);
  write16(&image, 86, 0x22);
  write16(&image, kOptional, 0x20B);
  write32(&image, kOptional + 8, 0x200 + rsrcRaw + 0x200);  // initialized data
  write32(&image, kOptional + 32, 0x1000);
  write32(&image, kOptional + 36, 0x200);
  write32(&image, kOptional + 56, 0x4000);
  write32(&image, kOptional + 60, 0x200);
  write16(&image, kOptional + 68, 2);
  write32(&image, kOptional + 108, 16);
  write32(&image, kDirectories + 16, 0x2000);
  write32(&image, kDirectories + 20, static_cast<uint32_t>(rsrc.size()));
  write32(&image, kDirectories + 40, 0x3000);
  write32(&image, kDirectories + 44, 12);
  section(&image, 0, ".text", 0x10, 0x1000, 0x200, 0x200, 0x60000020);
  section(&image, 1, ".rsrc", static_cast<uint32_t>(rsrc.size()), 0x2000, rsrcRaw, 0x400,
          0x40000040);
  section(&image, 2, ".reloc", 12, 0x3000, 0x200, 0x400 + rsrcRaw, 0x42000040);
  for (uint32_t i = 0; i < 0x10; ++i)
    image[0x200 + i] = 0xC3;
  std::copy(rsrc.begin(), rsrc.end(), image.begin() + 0x400);
  for (uint32_t i = 0; i < 12; ++i)
    image[0x400 + rsrcRaw + i] = static_cast<uint8_t>(0xA0 + i);
  // Comes last because the sum covers the bytes written above. It leaves out its own field: the
  // test below computes it over a file with the field filled in and expects the same value.
  write32(&image, kOptional + 64, peChecksum(image, kOptional + 64));
  return image;
}

TEST(LauncherImage, NewResourcesMoveOnlyTheRelocationsAndTheHeaderFields) {
  Bytes input = launcherImage();
  LauncherImage image;
  std::string error;
  ASSERT_TRUE(readLauncherImage(input, &image, &error)) << error;
  // The 420-byte page and the 5000-byte icon outgrow one 0x1000 page of memory but fit in two, so
  // the relocations have to move from 0x3000 to 0x4000 and the image size to grow from 0x4000 to
  // 0x5000.
  std::vector<Resource> resources = pageResources("https://example.org/" + std::string(400, 'j'));
  Resource big;
  big.type = ResourceKey::number(kIconType);
  big.name = ResourceKey::number(1);
  big.language = 0x409;
  big.data = Bytes(5000, 0x5A);
  resources.push_back(big);
  Bytes output = withResources(image, resources);

  uint32_t treeSize = static_cast<uint32_t>(writeResourceTree(resources, 0x2000).size());
  uint32_t rawSize = alignUp(treeSize, 0x200);
  EXPECT_EQ(output.size(), 0x400 + rawSize + 0x200);
  EXPECT_EQ(Bytes(output.begin() + 0x200, output.begin() + 0x400),
            Bytes(input.begin() + 0x200, input.begin() + 0x400));
  EXPECT_EQ(Bytes(output.end() - 0x200, output.end()), Bytes(input.end() - 0x200, input.end()));
  EXPECT_EQ(read32(output, kSections + 40 + 8), treeSize);
  EXPECT_EQ(read32(output, kSections + 40 + 16), rawSize);
  uint32_t relocAddress = alignUp(0x2000 + treeSize, 0x1000);
  EXPECT_EQ(read32(output, kSections + 80 + 12), relocAddress);
  EXPECT_EQ(read32(output, kSections + 80 + 20), 0x400 + rawSize);
  EXPECT_EQ(read32(output, kDirectories + 20), treeSize);
  EXPECT_EQ(read32(output, kDirectories + 40), relocAddress);
  EXPECT_EQ(read32(output, kOptional + 56), relocAddress + 0x1000);
  EXPECT_EQ(read32(output, kOptional + 8), 0x200 + rawSize + 0x200);
  EXPECT_EQ(read32(output, kOptional + 64), peChecksum(output, kOptional + 64));

  LauncherImage again;
  ASSERT_TRUE(readLauncherImage(output, &again, &error)) << error;
  // The tree is read back sorted by type, so the icon comes first although it was added last.
  ASSERT_EQ(again.resources.size(), 2u);
  EXPECT_EQ(again.resources[0].data, big.data);
  EXPECT_EQ(again.resources[1].data, resources[0].data);
  // The same resources again give the input back.
  EXPECT_EQ(withResources(again, image.resources), input);
}

TEST(LauncherImage, RefusesWhatIsNotOneOfTheLaunchers) {
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
    bool field32;
    const char* message;
  };
  const Case kCases[] = {
      {"a DLL", 86, 0x2022, false, "it is a DLL"},
      {"another machine", 68, 0x01C4, false, "another machine"},
      {"a 32-bit header on a 64-bit machine", kOptional, 0x10B, false, "not that of its machine"},
      {"a driver", kOptional + 68, 1, false, "neither a windowed nor a console program"},
      {"a signature", kDirectories + 32, 0x600, true, "is signed"},
      {"a section beyond the file", kSections + 40 + 20, 0x10000, true, "cut short"},
      // The check tool, as the loader, would find the resources in the code.
      {"code over the resources in memory", kSections + 8, 0x1800, true, "sections overlap"},
      {"code whose bytes are the resources'", kSections + 20, 0x400, true, "sections overlap"},
      {"a table after the resources", kDirectories + 8, 0x3000, true, "a table of its header"},
      {"relocations that the header does not name", kDirectories + 40, 0x1000, true,
       "sections other than its base relocations"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Bytes input = launcherImage();
    if (c.field32)
      write32(&input, c.at, c.value);
    else
      write16(&input, c.at, c.value);
    LauncherImage image;
    std::string error;
    EXPECT_FALSE(readLauncherImage(input, &image, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  Bytes longer = launcherImage();
  longer.push_back(0);
  LauncherImage image;
  std::string error;
  EXPECT_FALSE(readLauncherImage(longer, &image, &error));
  EXPECT_NE(error.find("data after its last section"), std::string::npos) << error;
  Bytes noPage = launcherImage();
  noPage[0x400 + 0x48 + 2] = 'Q';  // the name's first letter
  EXPECT_FALSE(readLauncherImage(noPage, &image, &error));
  EXPECT_NE(error.find("no download page resource"), std::string::npos) << error;
}

// The image above with one import in its code section, as the linker lays
// one out: the descriptor, its two thunk arrays, the library's name and the
// function's hint and name.
const uint32_t kImportAt = 0x280;  // RVA 0x1080
Bytes launcherImageWithImports() {
  Bytes image = launcherImage();
  // The 0x10 bytes of the plain image would end before 0x1080; 0x200 takes in the import data,
  // which ends at 0x10FE.
  write32(&image, kSections + 8, 0x200);  // .text's size in memory
  write32(&image, kDirectories + 8, 0x1080);
  // Two descriptors of 20 bytes, the second left zero as the end mark. The thunk arrays end
  // likewise: each has one 8-byte entry and then a zero one, at 0x2C0 and at 0x2D0.
  write32(&image, kDirectories + 12, 40);
  write32(&image, kImportAt, 0x10C0);        // lookup thunks
  write32(&image, kImportAt + 12, 0x10E0);   // the library's name
  write32(&image, kImportAt + 16, 0x10D0);   // address thunks
  write32(&image, 0x2C0, 0x10F0);
  write32(&image, 0x2D0, 0x10F0);
  const char kLibrary[] = "KERNEL32.dll";
  std::copy(kLibrary, kLibrary + sizeof kLibrary, image.begin() + 0x2E0);
  const char kFunction[] = "ExitProcess";
  std::copy(kFunction, kFunction + sizeof kFunction, image.begin() + 0x2F2);
  return image;
}

// The resources and the relocations move when they are rewritten: an import
// that points into them would point elsewhere in the branded exe.
TEST(LauncherImage, RefusesImportsThatLieInWhatMoves) {
  LauncherImage image;
  std::string error;
  // The unpatched image has to pass first, or the refusals below would prove nothing about the
  // patched field.
  ASSERT_TRUE(readLauncherImage(launcherImageWithImports(), &image, &error)) << error;
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
    const char* message;
  };
  // Two cases turn on sizes. A table at 0x1080 that is 0x1000 long ends at 0x2080, inside .rsrc.
  // Descriptors at 0x11F0 have 16 bytes before .text ends at 0x1200, too few for one of 20.
  const Case kCases[] = {
      {"a library's name in the relocations", kImportAt + 12, 0x3000, "its imports"},
      {"a function's name in the resources", 0x2C0, 0x2010, "its imports"},
      {"address thunks in the resources", kImportAt + 16, 0x2000, "its imports"},
      {"a table that runs into the resources", kDirectories + 12, 0x1000, "a table of its header"},
      {"descriptors that run off the code's data", kDirectories + 8, 0x11F0, "its imports"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Bytes input = launcherImageWithImports();
    write32(&input, c.at, c.value);
    EXPECT_FALSE(readLauncherImage(input, &image, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// Every byte of an image, and of an icon file, spoilt in turn: the readers
// refuse or read, and never read outside what they were given (the
// sanitizers see to that); what they read, the writer lays out again.
TEST(LauncherImage, SurvivesEverySpoiltByte) {
  Bytes good = launcherImage();
  for (size_t at = 0; at < good.size(); ++at) {
    // Flips all bits, the top one or the lowest, each time in a fresh copy so that damage does not
    // add up.
    for (uint8_t change : {0xFF, 0x80, 0x01}) {
      Bytes spoilt = good;
      spoilt[at] ^= change;
      LauncherImage image;
      std::string error;
      if (readLauncherImage(spoilt, &image, &error))
        withResources(image, image.resources);
    }
  }
  // A 6-byte header and one 16-byte entry, which states 44 bytes of image at offset 22; the image
  // itself starts with its header size, 40.
  Bytes icon = {0, 0, 1, 0, 1, 0, 32, 32, 0, 0, 1, 0, 32, 0, 44, 0, 0, 0, 22, 0, 0, 0};
  icon.resize(22 + 44, 0);
  icon[22] = 40;
  for (size_t at = 0; at < icon.size(); ++at) {
    // The full length is tried with one byte flipped; the second length cuts the file off before
    // that byte, so nothing is left to flip.
    for (size_t length : {icon.size(), at}) {
      Bytes spoilt(icon.begin(), icon.begin() + length);
      if (at < spoilt.size())
        spoilt[at] ^= 0xFF;
      std::vector<IconImage> images;
      std::string error;
      if (readIconFile(spoilt, &images, &error))
        iconGroupResource(images, 1);
    }
  }
}

}  // namespace
