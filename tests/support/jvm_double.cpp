#include "tests/support/jvm_double.h"

#include <windows.h>

#include "gtest/gtest.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

const char kJvmDoubleHelperName[] = "pellworth_double_helper.dll";

std::string jvmDoublePath(JvmDoubleVariant variant) {
  const char* folder = "standard";
  switch (variant) {
    case JvmDoubleVariant::kStandard:
      folder = "standard";
      break;
    case JvmDoubleVariant::kNoCreate:
      folder = "no_create";
      break;
    case JvmDoubleVariant::kNoDefaultArgs:
      folder = "no_default_args";
      break;
    case JvmDoubleVariant::kWithHelper:
      folder = "with_helper";
      break;
  }
  return buildFilePath(std::string("tests/vm/jvm_double/") + folder + "/jvm.dll");
}

std::string jvmDoubleHelperPath() {
  return buildFilePath(std::string("tests/vm/jvm_double/helper/") + kJvmDoubleHelperName);
}

std::string plantedDllPath(const std::string& fileName) {
  return buildFilePath("tests/vm/jvm_double/planted/" + fileName);
}

namespace {

void copyInto(const std::string& from, const std::string& to) {
  // The backslash is kept in the folder's path; the target must contain one.
  makeFolders(to.substr(0, to.find_last_of('\\') + 1));
  EXPECT_TRUE(CopyFileA(from.c_str(), to.c_str(), FALSE))
      << from << " -> " << to << " error " << GetLastError();
}

}  // namespace

// `home` must end with a backslash, since the paths are joined by plain appending. The result is
// the path of the installed jvm.dll.
std::string installJvmDouble(const std::string& home, JvmDoubleVariant variant,
                             const std::string& vmFolder) {
  EXPECT_TRUE(writeFile(home + "bin\\java.dll", ""));
  std::string library = home + "bin\\" + vmFolder + "\\jvm.dll";
  copyInto(jvmDoublePath(variant), library);
  // The helper goes into bin itself, not beside jvm.dll in its subfolder.
  if (variant == JvmDoubleVariant::kWithHelper)
    copyInto(jvmDoubleHelperPath(), home + "bin\\" + kJvmDoubleHelperName);
  return library;
}

namespace {

std::string classFilePath(const std::string& classFolder, const std::string& slashedName) {
  std::string relative = slashedName;
  for (char& c : relative) {
    if (c == '/')
      c = '\\';
  }
  // An empty class folder gets no backslash, which would turn the relative path into one from the
  // drive's root.
  std::string folder = classFolder;
  if (!folder.empty() && folder.back() != '\\')
    folder += '\\';
  return folder + relative + ".class";
}

void u1(std::string* out, unsigned value) {
  out->push_back(static_cast<char>(value & 0xFF));
}

// High byte first, as class files require: 52 is written as 00 34.
void u2(std::string* out, unsigned value) {
  u1(out, value >> 8);
  u1(out, value);
}

void u4(std::string* out, unsigned value) {
  u2(out, value >> 16);
  u2(out, value);
}

void utf8Constant(std::string* out, const std::string& text) {
  u1(out, 1);
  // The length is in bytes and has two bytes of room, so a text may have at most 65535.
  u2(out, static_cast<unsigned>(text.size()));
  *out += text;
}

// ZIP's numbers are little-endian.
void le2(std::string* out, unsigned value) {
  u1(out, value);
  u1(out, value >> 8);
}

void le4(std::string* out, unsigned value) {
  le2(out, value & 0xFFFF);
  le2(out, value >> 16);
}

unsigned crc32Of(const std::string& data) {
  unsigned crc = 0xFFFFFFFFu;
  for (unsigned char byte : data) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

}  // namespace

void writeDoubleClass(const std::string& classFolder, const std::string& slashedName,
                      const std::string& description) {
  EXPECT_TRUE(writeFile(classFilePath(classFolder, slashedName), description + "\n"));
}

std::string doubleClassFile(const std::string& slashedName, const std::string& description) {
  const bool withMain = description.compare(0, 4, "main") == 0;
  // "nomain extends C" names its superclass, as the class file does.
  std::string superName = "java/lang/Object";
  size_t extends = description.find(" extends ");
  // " extends " has nine characters. In "nomain extends a/B" it is found at 6, so the name starts
  // at 15; with no space after it, the count is large enough to take the rest.
  if (extends != std::string::npos)
    superName = description.substr(extends + 9, description.find(' ', extends + 9) - extends - 9);
  std::string out;
  u4(&out, 0xCAFEBABE);
  u2(&out, 0);   // minor version
  u2(&out, 52);  // Java 8
  // The format stores one more than the last index. Adding a constant changes this number, and the
  // indexes used below depend on the order here.
  u2(&out, 9);   // constants 1 to 8
  utf8Constant(&out, slashedName);          // 1
  u1(&out, 7);                              // 2: this class
  u2(&out, 1);
  utf8Constant(&out, superName);            // 3
  u1(&out, 7);                              // 4: its superclass
  u2(&out, 3);
  utf8Constant(&out, "main");               // 5
  utf8Constant(&out, "([Ljava/lang/String;)V");  // 6
  utf8Constant(&out, "Code");               // 7
  // No other part of the class refers to this constant; it only carries the description inside a
  // well-formed file.
  utf8Constant(&out, "pellworth.double " + description);  // 8
  u2(&out, 0x0021);  // public, super
  u2(&out, 2);
  u2(&out, 4);
  u2(&out, 0);  // interfaces
  u2(&out, 0);  // fields
  u2(&out, withMain ? 1 : 0);
  if (withMain) {
    u2(&out, 0x0009);  // public static
    u2(&out, 5);
    u2(&out, 6);
    u2(&out, 1);  // one attribute: its code, a bare return
    u2(&out, 7);
    // The attribute's length without its six-byte head: 2 + 2 + 4 + 1 + 2 + 2 = 13. A longer
    // method body changes both this and the code length below.
    u4(&out, 13);
    u2(&out, 0);  // max stack
    u2(&out, 1);  // max locals: the String[]
    u4(&out, 1);
    u1(&out, 0xB1);  // return
    u2(&out, 0);     // exception table
    u2(&out, 0);     // attributes
  }
  u2(&out, 0);  // class attributes
  return out;
}

void writeDoubleClassFile(const std::string& classFolder, const std::string& slashedName,
                          const std::string& description) {
  EXPECT_TRUE(writeFile(classFilePath(classFolder, slashedName),
                        doubleClassFile(slashedName, description)));
}

// Builds the archive in one pass: each class is appended to `out` as it comes, while its directory
// record collects in a second string that follows after the last class. An empty list gives just
// the end record.
std::string doubleJar(const std::vector<std::pair<std::string, std::string>>& classes) {
  std::string out;
  std::string directory;
  for (const auto& entry : classes) {
    const std::string name = entry.first + ".class";
    const std::string data = doubleClassFile(entry.first, entry.second);
    // Taken before the local header is written, because the directory must point at that header's
    // start.
    const unsigned offset = static_cast<unsigned>(out.size());
    const unsigned crc = crc32Of(data);
    const unsigned size = static_cast<unsigned>(data.size());
    // What the local header and the directory's record share.
    auto common = [&](std::string* record) {
      le2(record, 10);    // version needed
      le2(record, 0);     // flags
      le2(record, 0);     // stored
      le2(record, 0);     // time
      le2(record, 0x21);  // date: 1980-01-01
      le4(record, crc);
      // The compressed and the plain size are equal, since the data is stored as it is.
      le4(record, size);
      le4(record, size);
      le2(record, static_cast<unsigned>(name.size()));
      le2(record, 0);  // extra field
    };
    // Written little-endian, the signature begins with the letters "PK", as the two others do.
    le4(&out, 0x04034B50);
    common(&out);
    out += name + data;
    le4(&directory, 0x02014B50);
    le2(&directory, 20);  // made by
    common(&directory);
    le2(&directory, 0);  // comment
    le2(&directory, 0);  // disk
    le2(&directory, 0);  // internal attributes
    le4(&directory, 0);  // external attributes
    le4(&directory, offset);
    directory += name;
  }
  // Must be read before the directory is appended, or it would point behind it.
  const unsigned directoryOffset = static_cast<unsigned>(out.size());
  out += directory;
  le4(&out, 0x06054B50);
  le2(&out, 0);
  le2(&out, 0);
  // The entries on this disk and in total, the same for a single file; two bytes limit them to
  // 65535.
  le2(&out, static_cast<unsigned>(classes.size()));
  le2(&out, static_cast<unsigned>(classes.size()));
  le4(&out, static_cast<unsigned>(directory.size()));
  le4(&out, directoryOffset);
  le2(&out, 0);  // comment
  return out;
}
