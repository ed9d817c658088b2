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

namespace {

void copyInto(const std::string& from, const std::string& to) {
  makeFolders(to.substr(0, to.find_last_of('\\') + 1));
  EXPECT_TRUE(CopyFileA(from.c_str(), to.c_str(), FALSE))
      << from << " -> " << to << " error " << GetLastError();
}

}  // namespace

std::string installJvmDouble(const std::string& home, JvmDoubleVariant variant,
                             const std::string& vmFolder) {
  EXPECT_TRUE(writeFile(home + "bin\\java.dll", ""));
  std::string library = home + "bin\\" + vmFolder + "\\jvm.dll";
  copyInto(jvmDoublePath(variant), library);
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
  std::string folder = classFolder;
  if (!folder.empty() && folder.back() != '\\')
    folder += '\\';
  return folder + relative + ".class";
}

void u1(std::string* out, unsigned value) {
  out->push_back(static_cast<char>(value & 0xFF));
}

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
  u2(out, static_cast<unsigned>(text.size()));
  *out += text;
}

}  // namespace

void writeDoubleClass(const std::string& classFolder, const std::string& slashedName,
                      const std::string& description) {
  EXPECT_TRUE(writeFile(classFilePath(classFolder, slashedName), description + "\n"));
}

std::string doubleClassFile(const std::string& slashedName, const std::string& description) {
  const bool withMain = description.compare(0, 4, "main") == 0;
  std::string out;
  u4(&out, 0xCAFEBABE);
  u2(&out, 0);   // minor version
  u2(&out, 52);  // Java 8
  u2(&out, 9);   // constants 1 to 8
  utf8Constant(&out, slashedName);          // 1
  u1(&out, 7);                              // 2: this class
  u2(&out, 1);
  utf8Constant(&out, "java/lang/Object");   // 3
  u1(&out, 7);                              // 4: its superclass
  u2(&out, 3);
  utf8Constant(&out, "main");               // 5
  utf8Constant(&out, "([Ljava/lang/String;)V");  // 6
  utf8Constant(&out, "Code");               // 7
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
