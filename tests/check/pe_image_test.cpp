#include "check/formats/pe_image.h"

#include "gtest/gtest.h"
#include "tests/check/byte_builder.h"

namespace {

// A small image with one section (RVA 0x1000 at file offset 0x400) that holds
// an import of KERNEL32.dll, two exports, manifest 1 among the resources, and
// a certificate table after it.
const uint32_t kOptional = 0x58;
// An address in the section is its file offset plus 0xC00.
const uint32_t kRaw = 0x400;
const uint32_t kRva = 0x1000;
const char kManifest[] = "<assembly><dpiAware>true</dpiAware></assembly>";

struct Layout {
  bool pe32Plus = true;
  uint16_t machine = kMachineAmd64;
  uint16_t subsystem = kSubsystemWindowsGui;
  bool dll = false;
  uint32_t certificateType = 2;
};

Bytes image(const Layout& layout = Layout()) {
  uint32_t optionalSize = layout.pe32Plus ? 240 : 224;
  uint32_t directories = layout.pe32Plus ? 112 : 96;
  ByteBuilder b;
  b.text("MZ").padTo(0x3C).le32(0x40).text(std::string("PE\0\0", 4));
  b.le16(layout.machine).le16(1).le32(0).le32(0).le32(0).le16(optionalSize)
      .le16(layout.dll ? 0x2000 : 0x0002);
  b.le16(layout.pe32Plus ? 0x20B : 0x10B).padTo(kOptional + 68).le16(layout.subsystem);
  b.padTo(kOptional + directories - 4).le32(16);
  b.le32(kRva + 0x200).le32(40);      // exports
  b.le32(kRva).le32(40);              // imports
  b.le32(kRva + 0x300).le32(0x100);   // resources
  b.le32(0).le32(0);                  // exceptions
  b.le32(kRaw + 0x1000).le32(16);     // certificates: a file offset
  b.padTo(kOptional + optionalSize);
  b.text(".data").padTo(kOptional + optionalSize + 8).le32(0x1000).le32(kRva).le32(0x1000)
      .le32(kRaw);
  // One import, then none: the library's name, its two thunk arrays (one
  // function by name each) and the function's hint and name.
  b.padTo(kRaw).le32(kRva + 0x120).le32(0).le32(0).le32(kRva + 0x100).le32(kRva + 0x130);
  b.padTo(kRaw + 0x100).text(std::string("KERNEL32.dll\0", 13));
  for (uint32_t thunks : {0x120u, 0x130u}) {
    b.padTo(kRaw + thunks);
    if (layout.pe32Plus)
      b.le64(kRva + 0x140).le64(0);
    else
      b.le32(kRva + 0x140).le32(0);
  }
  b.padTo(kRaw + 0x140).le16(0).text(std::string("ExitProcess\0", 12));
  b.padTo(kRaw + 0x200 + 24).le32(2).le32(0).le32(kRva + 0x240);
  b.padTo(kRaw + 0x240).le32(kRva + 0x260).le32(kRva + 0x280);
  b.padTo(kRaw + 0x260).text(std::string("JNI_CreateJavaVM\0", 17));
  b.padTo(kRaw + 0x280).text(std::string("JNI_GetDefaultJavaVMInitArgs\0", 29));
  // Type 24, name 1, the first language: three directories and a data entry.
  uint32_t res = kRaw + 0x300;
  b.padTo(res + 14).le16(1).le32(24).le32(0x80000018);
  b.padTo(res + 0x18 + 14).le16(1).le32(1).le32(0x80000030);
  b.padTo(res + 0x30 + 14).le16(1).le32(0x409).le32(0x48);
  b.padTo(res + 0x48).le32(kRva + 0x380).le32(sizeof(kManifest) - 1);
  b.padTo(res + 0x80).text(kManifest);
  b.padTo(kRaw + 0x1000).le32(16).le16(0x0200).le16(layout.certificateType).le64(0);
  return b.result();
}

PeImage read(const Bytes& bytes) {
  PeImage result;
  std::string error;
  EXPECT_TRUE(readPeImage(bytes, &result, &error)) << error;
  return result;
}

TEST(PeImage, ReadsHeadersTablesManifestAndSignatureOfBothFormats) {
  for (bool plus : {true, false}) {
    Layout layout;
    layout.pe32Plus = plus;
    layout.machine = plus ? kMachineAmd64 : kMachineI386;
    PeImage result = read(image(layout));
    EXPECT_EQ(result.machine, layout.machine);
    EXPECT_EQ(result.subsystem, kSubsystemWindowsGui);
    EXPECT_FALSE(result.isDll);
    EXPECT_EQ(result.imports, std::vector<std::string>({"KERNEL32.dll"}));
    EXPECT_EQ(result.exports,
              std::vector<std::string>({"JNI_CreateJavaVM", "JNI_GetDefaultJavaVMInitArgs"}));
    EXPECT_EQ(result.manifest, kManifest);
    EXPECT_TRUE(result.signedImage);
  }
  Layout dll;
  dll.dll = true;
  dll.subsystem = kSubsystemWindowsConsole;
  dll.certificateType = 1;  // an X.509 certificate alone is no Authenticode signature
  PeImage result = read(image(dll));
  EXPECT_TRUE(result.isDll);
  EXPECT_EQ(result.subsystem, kSubsystemWindowsConsole);
  EXPECT_FALSE(result.signedImage);
}

TEST(PeImage, TablesThatCannotBeReadAreErrorsButResourcesAndCertificatesAreNot) {
  struct Case {
    const char* name;
    size_t cutAt;         // 0: the whole image
    size_t patchAt;       // with a 32-bit value, when not 0
    uint32_t value;
    const char* error;    // null: read, without the manifest or the signature
    bool manifest;
    bool signedImage;
  } cases[] = {
      {"cut inside the MZ header", 40, 0, 0, "no MZ header", false, false},
      {"PE signature beyond the end", 0, 0x3C, 0x7FFFFFF0, "no PE header", false, false},
      {"optional header cut short", kOptional + 100, 0, 0, "optional header cut short", false, false},
      {"unknown magic", 0, kOptional, 0x1234, "unknown optional header", false, false},
      {"section table cut short", kOptional + 240 + 20, 0, 0, "section table cut short", false, false},
      {"import name outside every section", 0, kRaw + 12, 0x9000, "import table outside the file", false,
       false},
      // The loader walks the thunks too.
      {"import thunks outside every section", 0, kRaw + 16, 0x9000, "import table outside the file",
       false, false},
      {"a function's name outside every section", 0, kRaw + 0x120, 0x9000,
       "import table outside the file", false, false},
      {"thunks past what the loader maps of the section", 0, kOptional + 240 + 8, 0x120,
       "import table outside the file", false, false},
      {"export count past the names", 0, kRaw + 0x200 + 24, 60000, "export table outside the file", false,
       false},
      {"resources outside every section", 0, kOptional + 112 + 16, 0x9000, nullptr, false, true},
      {"certificate table past the end", 0, kOptional + 112 + 32, 0x7FFFFFF0, nullptr, true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = image();
    if (c.cutAt)
      bytes.resize(c.cutAt);
    if (c.patchAt)
      for (int i = 0; i < 4; ++i)
        bytes[c.patchAt + i] = static_cast<uint8_t>(c.value >> (8 * i));
    PeImage result;
    std::string error;
    bool ok = readPeImage(bytes, &result, &error);
    if (c.error) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(error, c.error);
    } else {
      ASSERT_TRUE(ok) << error;
      EXPECT_EQ(result.imports.size(), 1u);
      EXPECT_EQ(!result.manifest.empty(), c.manifest);
      EXPECT_EQ(result.signedImage, c.signedImage);
    }
  }
}

TEST(PeImage, NamesMachines) {
  EXPECT_EQ(machineName(kMachineI386), "i386");
  EXPECT_EQ(machineName(kMachineAmd64), "AMD64");
  EXPECT_EQ(machineName(kMachineArm64), "ARM64");
  EXPECT_EQ(machineName(0x01C4), "0x01C4");
}

}  // namespace
