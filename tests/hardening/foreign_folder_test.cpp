// The launcher end to end in a folder whose name the ANSI code page cannot
// hold, under code page 1252 and, in hardening_tests_cp932, under 932: the
// module path goes through the folder's short form, so the settings file,
// the private runtime and its VM library are the real ones; main gets the
// characters of its arguments on a VM that decodes bytes as UTF-8.
#include <windows.h>

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/hardening/launchable_settings.h"
#include "tests/support/child_process.h"
#include "tests/support/jvm_double.h"
#include "tests/support/jvm_double_log.h"
#include "tests/support/temp_folder.h"
#include "tests/support/code_page.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_registry.h"

namespace {

using Strings = std::vector<std::string>;

// Writes the file, making its folders.
void writeWide(const std::wstring& path, const std::string& bytes) {
  for (size_t at = path.find(L'\\', 3); at != std::wstring::npos; at = path.find(L'\\', at + 1))
    CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  CloseHandle(file);
}

void copyWide(const std::string& from, const std::wstring& to) {
  writeWide(to, "");
  EXPECT_TRUE(CopyFileW(fromAnsi(from).c_str(), to.c_str(), FALSE)) << "error " << GetLastError();
}

TEST(HardeningForeignFolder, RunsItsPrivateRuntimeFromAFolderOutsideCodePage1252AndCodePage932) {
  underCodePage932();  // checks that this run has the code page it is meant for
  ASSERT_EQ(toExactAnsi(kNameOutsideTheCodePages), "")
      << "code page " << GetACP() << " holds the folder's name";
  TestRuntimeRegistry registry;  // none registered: only the private runtime can be found
  TempFolder temp;
  std::wstring folder = fromAnsi(temp.path()) + kNameOutsideTheCodePages + L"\\";
  std::wstring exe = folder + L"pellworth.exe";
  copyWide(launcherExePath(), exe);
  // The VM decodes String(byte[]) as Java 18 and later do, in UTF-8.
  writeWide(folder + L"pellworth.ini",
            launchableSettings("Virtual Machine Parameters=-Dpellworth.double.charset=utf8\r\n"));
  writeWide(folder + L"classes\\app\\Main.class", "main\n");
  writeWide(folder + L"jre\\bin\\java.dll", "");
  copyWide(jvmDoublePath(JvmDoubleVariant::kWithHelper), folder + L"jre\\bin\\client\\jvm.dll");
  copyWide(jvmDoubleHelperPath(), folder + L"jre\\bin\\" + fromAnsi(kJvmDoubleHelperName));

  std::string log = temp.file("double.log");
  // The command line reaches the launcher in the code page: a character that
  // it has no code for arrives as '?', as it does for the java command.
  std::wstring held = GetACP() == 932 ? L"\x8868\x793A" : L"R\xE9sum\xE9.txt";
  ChildResult child = runWideChild(L"\"" + exe + L"\" report.txt " + held + L" \x0407\x0457", folder,
                                   fromAnsi("PELLWORTH_DOUBLE_LOG=" + log));
  JvmDoubleLog events = JvmDoubleLog::fromFile(log);

  EXPECT_TRUE(child.started) << "error " << child.startError;
  EXPECT_EQ(child.exitCode, 0u);
  ASSERT_TRUE(child.boxes.empty()) << child.boxes[0].text;
  // The settings were read, and the VM library of the private runtime loaded
  // with its helper from the runtime's bin folder.
  EXPECT_EQ(events.options(),
            Strings({"-Djava.class.path=classes", "-Dpellworth.double.charset=utf8"}));
  EXPECT_EQ(events.first("loaded").field("variant"), "with_helper");
  EXPECT_EQ(events.first("loaded").field("helper"), "ready");
  EXPECT_EQ(events.first("main").field("class"), "app/Main");
  EXPECT_EQ(events.argumentChars(), std::vector<std::wstring>({L"report.txt", held, L"??"}));
  EXPECT_TRUE(events.has("returned")) << events.content();
  EXPECT_TRUE(events.faults().empty()) << events.content();
}

}  // namespace
