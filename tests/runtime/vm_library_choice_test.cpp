/*
 * Builds a small runtime home in a temporary folder for each case and checks which library path
 * chooseVmLibrary picks there. The table fixes the order client, server, classic, hotspot; finding
 * none is still a successful call, with an empty path.
 */
#include "runtime/vm_library_choice.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/temp_folder.h"

namespace {

struct VmCase {
  std::vector<std::string> entries;  // under the runtime home; "\" at the end: a folder
  const char* chosen;                // relative to the home; null: none
};

TEST(ChooseVmLibrary, TakesTheFirstVariantPresent) {
  // An empty client folder does not stop the search, while a folder that is itself named jvm.dll
  // counts as present. A jvm.dll directly in bin is not taken.
  const VmCase cases[] = {
      {{"bin\\client\\jvm.dll", "bin\\server\\jvm.dll", "bin\\classic\\jvm.dll",
        "bin\\hotspot\\jvm.dll"},
       "bin\\client\\jvm.dll"},
      {{"bin\\server\\jvm.dll", "bin\\classic\\jvm.dll", "bin\\hotspot\\jvm.dll"},
       "bin\\server\\jvm.dll"},
      {{"bin\\classic\\jvm.dll", "bin\\hotspot\\jvm.dll"}, "bin\\classic\\jvm.dll"},
      {{"bin\\hotspot\\jvm.dll", "bin\\client\\"}, "bin\\hotspot\\jvm.dll"},
      {{"bin\\server\\jvm.dll\\"}, "bin\\server\\jvm.dll"},
      {{"bin\\jvm.dll", "bin\\default\\jvm.dll", "jvm.dll", "client\\jvm.dll"}, nullptr},
      {{"bin\\client\\jvm.so", "bin\\server\\"}, nullptr},
      {{}, nullptr},
  };
  for (const VmCase& c : cases) {
    TempFolder folder;
    // Ends with a backslash, because the expected path is home and c.chosen joined without a
    // separator.
    std::string home = folder.file("jre\\");
    folder.makeFolder("jre");
    for (const std::string& entry : c.entries) {
      if (entry.back() == '\\')
        folder.makeFolder("jre\\" + entry);
      else
        folder.write("jre\\" + entry, "x");
    }
    AnsiString chosen;
    EXPECT_TRUE(chooseVmLibrary(home.c_str(), LaunchStep::kVmLibrary, nullptr, &chosen));
    EXPECT_STREQ(chosen.c_str(), c.chosen ? (home + c.chosen).c_str() : "")
        << "with " << c.entries.size() << " entries, first "
        << (c.entries.empty() ? "none" : c.entries[0]);
  }
}

}  // namespace
