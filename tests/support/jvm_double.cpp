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

void writeDoubleClass(const std::string& classFolder, const std::string& slashedName,
                      const std::string& description) {
  std::string relative = slashedName;
  for (char& c : relative) {
    if (c == '/')
      c = '\\';
  }
  std::string folder = classFolder;
  if (!folder.empty() && folder.back() != '\\')
    folder += '\\';
  EXPECT_TRUE(writeFile(folder + relative + ".class", description + "\n"));
}
