// What a broken installer leaves where the VM library should be.
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "common/messages.h"
#include "tests/hardening/launchable_settings.h"
#include "tests/support/app_folder.h"
#include "tests/support/test_paths.h"

namespace {

using Strings = std::vector<std::string>;

// Every format gets the text first and the number second, so its placeholders must come in that
// order. wsprintfA writes at most 1024 characters, which the buffer holds with room to spare.
std::string formatted(const char* format, const std::string& text, DWORD code) {
  char message[2048];
  wsprintfA(message, format, text.c_str(), static_cast<int>(code));
  return message;
}

enum class Library {
  kFolder,
  kEmptyFile,
  kTextFile,
  kOtherBitness,
  kNoCreate,
  kNoDefaultArgs,
  kFailingCreate,
};

// The cases follow the order of a launch: four libraries that Windows refuses to load, two that
// load but lack an export, and one whose JNI_CreateJavaVM is called and fails. A new case needs an
// enumerator, a row in the table and a branch in the switch.
TEST(HardeningVmLibrary, EachBrokenLibraryEndsTheLaunchWithItsMessage) {
  const struct {
    const char* name;
    Library library;
    const char* format;
    const char* text;  // null: the library's path
    DWORD error;       // the code that Windows reports
  } cases[] = {
      {"a folder named jvm.dll", Library::kFolder, messages::kVmLibraryLoadFailedFormat, nullptr,
       ERROR_ACCESS_DENIED},
      {"an empty file", Library::kEmptyFile, messages::kVmLibraryLoadFailedFormat, nullptr,
       ERROR_BAD_EXE_FORMAT},
      {"a text file", Library::kTextFile, messages::kVmLibraryLoadFailedFormat, nullptr,
       ERROR_BAD_EXE_FORMAT},
      {"a DLL of the other bitness", Library::kOtherBitness,
       messages::kVmLibraryLoadFailedFormat, nullptr, ERROR_BAD_EXE_FORMAT},
      {"no JNI_CreateJavaVM", Library::kNoCreate, messages::kWindowsExceptionFormat,
       messages::kCreateJavaVmMissing, ERROR_PROC_NOT_FOUND},
      {"no JNI_GetDefaultJavaVMInitArgs", Library::kNoDefaultArgs,
       messages::kWindowsExceptionFormat, messages::kGetDefaultInitArgsMissing,
       ERROR_PROC_NOT_FOUND},
      {"a JNI_CreateJavaVM that fails", Library::kFailingCreate, messages::kJniExceptionFormat,
       messages::kCreateJavaVmFailed, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppFolder app;
    app.javaClass("app/Main", "main");
    // Each branch below must put its library at this path, since the load messages are expected to
    // quote it in full.
    std::string library = app.folder() + "jre\\bin\\client\\jvm.dll";
    std::string parameters;
    switch (c.library) {
      case Library::kFolder:
        // The four cases that Windows refuses build the runtime by hand, with an empty java.dll
        // beside the client folder.
        app.write("jre\\bin\\java.dll", "");
        // The final backslash makes jvm.dll itself a folder.
        makeFolders(library + "\\");
        break;
      case Library::kEmptyFile:
        app.write("jre\\bin\\java.dll", "");
        app.write("jre\\bin\\client\\jvm.dll", "");
        break;
      case Library::kTextFile:
        app.write("jre\\bin\\java.dll", "");
        // Starts with the two letters of a real executable, so a check of those alone would not
        // turn it down.
        app.write("jre\\bin\\client\\jvm.dll", "MZ? no, just a note from the installer\r\n");
        break;
      case Library::kOtherBitness:
        app.write("jre\\bin\\java.dll", "");
        // A complete DLL with both exports, so that only its bitness can be the reason for the
        // refusal. It has to be built before this test runs.
        app.write("jre\\bin\\client\\jvm.dll",
                  readFile(buildFilePath("tests/hardening/other_bitness/jvm.dll")));
        break;
      case Library::kNoCreate:
        installJvmDouble(app.folder() + "jre\\", JvmDoubleVariant::kNoCreate);
        break;
      case Library::kNoDefaultArgs:
        installJvmDouble(app.folder() + "jre\\", JvmDoubleVariant::kNoDefaultArgs);
        break;
      case Library::kFailingCreate:
        app.privateRuntime("jre\\");
        // The runtime is whole here; this property tells the double to fail. In the other cases
        // the parameters stay empty.
        parameters = "Virtual Machine Parameters=-Dpellworth.double.create=fail\r\n";
        break;
    }
    app.settings(launchableSettings(parameters));

    LaunchOutcome outcome = app.launchWith(" -nosplash");

    EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
    std::string text = c.text ? c.text : library;
    // The whole list is compared, so a second message would fail the test too.
    EXPECT_EQ(outcome.told(), app.told({formatted(c.format, text, c.error)}));
    // Holds for the last case as well, where the library was loaded and called.
    EXPECT_FALSE(outcome.log.has("main"));
  }
}

}  // namespace
