#include "vm/vm_library.h"

#include <windows.h>

#include <string>

#include "gtest/gtest.h"
#include "launcher/launch_context.h"
#include "launcher/launch_sequence.h"
#include "tests/support/jvm_double.h"
#include "tests/support/jvm_double_log.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"
#include "tests/vm/vm_scenario.h"
#include "tests/support/test_window.h"

namespace {

// Stands for an entry point that the code under test must overwrite.
jint JNICALL notAnEntryPoint(JavaVM**, void**, void*) {
  return JNI_ERR;
}
jint JNICALL notADefaultArgsEntryPoint(void*) {
  return JNI_ERR;
}

struct LoadOutcome {
  bool loaded;
  std::vector<SeenMessageBox> boxes;
};

LoadOutcome load(LaunchContext& context) {
  MessageBoxWatcher watcher;
  LoadOutcome outcome;
  outcome.loaded = loadVmLibrary(context);
  outcome.boxes = watcher.boxes();
  return outcome;
}

struct LoadFailureCase {
  const char* name;
  std::string path;
  DWORD error;
};

TEST(LoadVmLibrary, ReportsALibraryThatCannotBeLoadedWithItsPathAndError) {
  TempFolder folder;
  folder.makeFolder("folder\\jvm.dll");
  folder.write("text\\jvm.dll", "this is no DLL");
  const LoadFailureCase cases[] = {
      {"missing file", folder.file("missing\\bin\\client\\jvm.dll"), ERROR_MOD_NOT_FOUND},
      {"a folder", folder.file("folder\\jvm.dll"), ERROR_ACCESS_DENIED},
      {"not a DLL", folder.file("text\\jvm.dll"), ERROR_BAD_EXE_FORMAT},
  };
  OwnerWindow owner;
  for (const LoadFailureCase& c : cases) {
    LaunchContext context;
    context.vmLibraryPath.assign(c.path.c_str());
    context.ownerWindow = owner.get();
    context.createJavaVm = notAnEntryPoint;
    LoadOutcome outcome = load(context);
    EXPECT_FALSE(outcome.loaded) << c.name;
    ASSERT_EQ(outcome.boxes.size(), 1u) << c.name;
    EXPECT_EQ(outcome.boxes[0].text, "Failed to load Java VM library: " + c.path +
                                         " (errno = " + std::to_string(c.error) + ").\n")
        << c.name;
    EXPECT_EQ(outcome.boxes[0].owner, owner.get()) << c.name;
    // Nothing was looked up.
    EXPECT_EQ(context.createJavaVm, notAnEntryPoint) << c.name;
  }
}

// The variants load into this process and stay: a VM library is never freed.
TEST(LoadVmLibrary, ReportsAMissingCreateJavaVmAndKeepsTheLibrary) {
  OwnerWindow owner;
  LaunchContext context;
  std::string path = jvmDoublePath(JvmDoubleVariant::kNoCreate);
  context.vmLibraryPath.assign(path.c_str());
  context.ownerWindow = owner.get();
  context.createJavaVm = notAnEntryPoint;
  context.getDefaultJavaVmInitArgs = notADefaultArgsEntryPoint;
  LoadOutcome outcome = load(context);
  EXPECT_FALSE(outcome.loaded);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0].text, "Windows exception: cannot find CreateJavaVM JNI (errno = 127).\n");
  EXPECT_EQ(outcome.boxes[0].owner, owner.get());
  EXPECT_EQ(context.createJavaVm, nullptr);
  EXPECT_EQ(context.getDefaultJavaVmInitArgs, notADefaultArgsEntryPoint);
  EXPECT_NE(GetModuleHandleA(path.c_str()), nullptr);
}

TEST(LoadVmLibrary, ReportsAMissingGetDefaultJavaVmInitArgsAndKeepsTheLibrary) {
  OwnerWindow owner;
  LaunchContext context;
  std::string path = jvmDoublePath(JvmDoubleVariant::kNoDefaultArgs);
  context.vmLibraryPath.assign(path.c_str());
  context.ownerWindow = owner.get();
  context.getDefaultJavaVmInitArgs = notADefaultArgsEntryPoint;
  LoadOutcome outcome = load(context);
  EXPECT_FALSE(outcome.loaded);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0].text,
            "Windows exception: cannot find GetDefaultJavaVMInitArgs JNI (errno = 127).\n");
  EXPECT_EQ(outcome.boxes[0].owner, owner.get());
  HMODULE library = GetModuleHandleA(path.c_str());
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(reinterpret_cast<void*>(context.createJavaVm),
            reinterpret_cast<void*>(GetProcAddress(library, "JNI_CreateJavaVM")));
  EXPECT_EQ(context.getDefaultJavaVmInitArgs, nullptr);
}

TEST(LoadVmLibrary, FindsBothEntryPoints) {
  LaunchContext context;
  std::string path = jvmDoublePath(JvmDoubleVariant::kStandard);
  context.vmLibraryPath.assign(path.c_str());
  LoadOutcome outcome = load(context);
  EXPECT_TRUE(outcome.loaded);
  EXPECT_TRUE(outcome.boxes.empty());
  HMODULE library = GetModuleHandleA(path.c_str());
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(reinterpret_cast<void*>(context.createJavaVm),
            reinterpret_cast<void*>(GetProcAddress(library, "JNI_CreateJavaVM")));
  EXPECT_EQ(reinterpret_cast<void*>(context.getDefaultJavaVmInitArgs),
            reinterpret_cast<void*>(GetProcAddress(library, "JNI_GetDefaultJavaVMInitArgs")));
}

TEST(RunJavaApplication, StopsWhenTheLibraryCannotBeLoaded) {
  TempFolder folder;
  LaunchContext context;
  context.vmLibraryPath.assign(folder.file("bin\\client\\jvm.dll").c_str());
  MessageBoxWatcher watcher;
  EXPECT_EQ(runJavaApplication(context), -1);
  ASSERT_EQ(watcher.boxes().size(), 1u);
  EXPECT_EQ(watcher.boxes()[0].text.compare(0, 32, "Failed to load Java VM library: "), 0);
  EXPECT_EQ(context.javaVm, nullptr);
}

// A modern runtime's jvm.dll imports DLLs that lie only in <home>\bin\.
TEST(LoadVmLibrary, LoadsAVmLibraryThatNeedsADllOfTheRuntimesBinFolder) {
  TempFolder home;
  std::string library = installJvmDouble(home.path(), JvmDoubleVariant::kWithHelper, "server");

  // The same library through a path whose second-to-last backslash is not
  // that of bin\: the launcher then adds bin\server\ to the search, and the
  // helper is not found.
  VmScenario control;
  control.vmLibraryPath = home.file("bin\\server\\.\\jvm.dll");
  control.loadOnly = true;
  VmScenarioResult withoutBin = runVmScenario(control);
  ASSERT_EQ(withoutBin.recorded["load"], "0");
  ASSERT_EQ(withoutBin.process.boxes.size(), 1u);
  EXPECT_NE(withoutBin.process.boxes[0].text.find("(errno = 126)"), std::string::npos)
      << withoutBin.boxTexts();

  VmScenario scenario;
  scenario.vmLibraryPath = library;
  scenario.loadOnly = true;
  VmScenarioResult result = runVmScenario(scenario);
  EXPECT_EQ(result.recorded["load"], "1") << result.boxTexts();
  EXPECT_TRUE(result.process.boxes.empty()) << result.boxTexts();
  EXPECT_EQ(result.recorded["createJavaVm"], "set");
  EXPECT_EQ(result.log.first("loaded").field("helper"), "ready") << result.log.content();
  EXPECT_FALSE(result.log.has("unloaded"));
}

}  // namespace
