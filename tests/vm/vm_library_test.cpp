#include "vm/vm_library.h"

#include <windows.h>

#include <string>

#include "gtest/gtest.h"
#include "common/error_report.h"
#include "common/launch_context.h"
#include "tests/support/jvm_double.h"
#include "tests/support/jvm_double_log.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"
#include "tests/vm/vm_scenario.h"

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
  bool message;  // a failure with a message
  Message which;
  std::string text;  // the failure's message as its box shows it
  std::vector<SeenMessageBox> boxes;  // none: the launch shows the failure
};

LoadOutcome load(const std::string& path, LaunchContext& context) {
  MessageBoxWatcher watcher;
  LaunchFailure failure =
      loadVmLibrary(path.c_str(), &context.createJavaVm, &context.getDefaultJavaVmInitArgs);
  LoadOutcome outcome;
  outcome.loaded = !failure.failed();
  outcome.message = failure.isMessage();
  outcome.which = failure.shownMessage();
  outcome.text = formatFailure(failure).c_str();
  outcome.boxes = watcher.boxes();
  return outcome;
}

struct LoadFailureCase {
  const char* name;
  std::string path;
  // The Windows error code, which the message carries in decimal.
  DWORD error;
};

TEST(LoadVmLibrary, ReportsALibraryThatCannotBeLoadedWithItsPathAndError) {
  TempFolder folder;
  // A directory with the library's name: the path exists but cannot be opened as a file.
  folder.makeFolder("folder\\jvm.dll");
  folder.write("text\\jvm.dll", "this is no DLL");
  const LoadFailureCase cases[] = {
      {"missing file", folder.file("missing\\bin\\client\\jvm.dll"), ERROR_MOD_NOT_FOUND},
      {"a folder", folder.file("folder\\jvm.dll"), ERROR_ACCESS_DENIED},
      {"not a DLL", folder.file("text\\jvm.dll"), ERROR_BAD_EXE_FORMAT},
  };
  for (const LoadFailureCase& c : cases) {
    LaunchContext context;
    context.createJavaVm = notAnEntryPoint;
    LoadOutcome outcome = load(c.path, context);
    EXPECT_FALSE(outcome.loaded) << c.name;
    EXPECT_TRUE(outcome.message) << c.name;
    EXPECT_EQ(outcome.which, Message::kVmLibraryLoad) << c.name;
    // The number follows the cause: 126 for the missing file, 5 for the folder, 193 for the text
    // file.
    EXPECT_EQ(outcome.text, "Failed to load Java VM library: " + c.path +
                                " (errno = " + std::to_string(c.error) + ").\n")
        << c.name;
    EXPECT_TRUE(outcome.boxes.empty()) << c.name;
    // Nothing was looked up.
    EXPECT_EQ(context.createJavaVm, notAnEntryPoint) << c.name;
  }
}

// The variants load into this process and stay: a VM library is never freed.
TEST(LoadVmLibrary, ReportsAMissingCreateJavaVmAndKeepsTheLibrary) {
  LaunchContext context;
  std::string path = jvmDoublePath(JvmDoubleVariant::kNoCreate);
  // With both pointers preset, the checks below also fix the order of lookup: the first becomes
  // null, the second is never reached.
  context.createJavaVm = notAnEntryPoint;
  context.getDefaultJavaVmInitArgs = notADefaultArgsEntryPoint;
  LoadOutcome outcome = load(path, context);
  EXPECT_FALSE(outcome.loaded);
  EXPECT_TRUE(outcome.message);
  EXPECT_EQ(outcome.which, Message::kCreateJavaVmMissing);
  // 127 is ERROR_PROC_NOT_FOUND, which GetProcAddress sets for a name that is not exported.
  EXPECT_EQ(outcome.text, "Windows exception: cannot find CreateJavaVM JNI (errno = 127).\n");
  EXPECT_TRUE(outcome.boxes.empty());
  EXPECT_EQ(context.createJavaVm, nullptr);
  EXPECT_EQ(context.getDefaultJavaVmInitArgs, notADefaultArgsEntryPoint);
  // GetModuleHandleA finds only modules already loaded and adds no reference, so a handle here
  // shows that the failed lookup did not free the library.
  EXPECT_NE(GetModuleHandleA(path.c_str()), nullptr);
}

TEST(LoadVmLibrary, ReportsAMissingGetDefaultJavaVmInitArgsAndKeepsTheLibrary) {
  LaunchContext context;
  std::string path = jvmDoublePath(JvmDoubleVariant::kNoDefaultArgs);
  context.getDefaultJavaVmInitArgs = notADefaultArgsEntryPoint;
  LoadOutcome outcome = load(path, context);
  EXPECT_FALSE(outcome.loaded);
  EXPECT_TRUE(outcome.message);
  EXPECT_EQ(outcome.which, Message::kDefaultInitArgsMissing);
  EXPECT_EQ(outcome.text,
            "Windows exception: cannot find GetDefaultJavaVMInitArgs JNI (errno = 127).\n");
  EXPECT_TRUE(outcome.boxes.empty());
  HMODULE library = GetModuleHandleA(path.c_str());
  ASSERT_NE(library, nullptr);
  // The first entry point stays set although the load failed, so a caller must go by the returned
  // failure, not by this pointer.
  EXPECT_EQ(reinterpret_cast<void*>(context.createJavaVm),
            reinterpret_cast<void*>(GetProcAddress(library, "JNI_CreateJavaVM")));
  EXPECT_EQ(context.getDefaultJavaVmInitArgs, nullptr);
}

TEST(LoadVmLibrary, FindsBothEntryPoints) {
  LaunchContext context;
  std::string path = jvmDoublePath(JvmDoubleVariant::kStandard);
  LoadOutcome outcome = load(path, context);
  EXPECT_TRUE(outcome.loaded) << outcome.text;
  EXPECT_TRUE(outcome.boxes.empty());
  HMODULE library = GetModuleHandleA(path.c_str());
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(reinterpret_cast<void*>(context.createJavaVm),
            reinterpret_cast<void*>(GetProcAddress(library, "JNI_CreateJavaVM")));
  // Comparing each pointer with its own export would also catch the two being swapped.
  EXPECT_EQ(reinterpret_cast<void*>(context.getDefaultJavaVmInitArgs),
            reinterpret_cast<void*>(GetProcAddress(library, "JNI_GetDefaultJavaVMInitArgs")));
}

// The launch goes on to the VM only from a loaded library: the one box is
// the library's, owned by the splash, and no VM is made.
TEST(RunJavaApplication, StopsWhenTheLibraryCannotBeLoaded) {
  TempFolder folder;
  VmScenario scenario;
  // Nothing is written to the folder, hence error 126 below.
  scenario.vmLibraryPath = folder.file("bin\\client\\jvm.dll");
  scenario.mainClass = "app/Main";
  VmScenarioResult result = runVmScenario(scenario);
  EXPECT_EQ(result.runResult(), -1);
  // An assertion, because the lines below index the first box.
  ASSERT_EQ(result.process.boxes.size(), 1u) << result.boxTexts();
  EXPECT_EQ(result.process.boxes[0].text, "Failed to load Java VM library: " +
                                              scenario.vmLibraryPath + " (errno = 126).\n");
  EXPECT_EQ(result.process.boxes[0].owner, result.owner);
  EXPECT_EQ(result.recorded["javaVm"], "null");
  // Cleanup runs even when the launch stops this early.
  EXPECT_EQ(result.recorded["cleanedUp"], "1");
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
  // The control has to fail, or the success further down would not show that the bin folder
  // matters.
  ASSERT_EQ(withoutBin.recorded["load"], "0");
  ASSERT_EQ(withoutBin.process.boxes.size(), 1u);
  // Windows gives 126 for a missing import too, even though jvm.dll itself is there.
  EXPECT_NE(withoutBin.process.boxes[0].text.find("(errno = 126)"), std::string::npos)
      << withoutBin.boxTexts();

  VmScenario scenario;
  // In <home>\bin\server\jvm.dll the second-to-last backslash is the one before "server", so
  // cutting there leaves <home>\bin\, where the helper lies.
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
