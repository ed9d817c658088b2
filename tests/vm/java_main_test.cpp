/*
 * Checks how the launcher runs a Java main method, using a JVM double that logs what is asked of
 * it. A test writes a description of the main class into a temporary folder, puts that folder on
 * the class path and runs a scenario. It then compares the result, the message boxes and the
 * logged events, whose order shows when the thread left the VM and when the VM was destroyed. A
 * run gives 0 on success and -1 on failure.
 */
#include "vm/java_main.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/jvm_double.h"
#include "tests/support/temp_folder.h"
#include "tests/vm/vm_scenario.h"

namespace {

using Strings = std::vector<std::string>;

// A run of `mainClass`, described to the double by `description`.
VmScenarioResult runClass(const std::string& mainClass, const std::string& description,
                          const Strings& arguments = {}, const Strings& moreOptions = {}) {
  // Must outlive the run, which looks for the class here; it is removed when the function returns.
  TempFolder classes;
  writeDoubleClass(classes.path(), mainClass, description);
  VmScenario scenario;
  scenario.vmOptions = {"-Djava.class.path=" + classes.path()};
  // Added after the class path, so a test can set the double's switches without repeating it.
  scenario.vmOptions.insert(scenario.vmOptions.end(), moreOptions.begin(), moreOptions.end());
  scenario.mainClass = mainClass;
  scenario.arguments = arguments;
  return runVmScenario(scenario);
}

TEST(InvokeMainClass, RunsMainOfTheSlashedClassThenLeavesAndDestroysTheVm) {
  VmScenarioResult result = runClass("app/tools/Main", "main thread 300");
  expectWellBehaved(result);
  EXPECT_EQ(result.runResult(), 0) << result.boxTexts();
  EXPECT_TRUE(result.process.boxes.empty()) << result.boxTexts();
  EXPECT_EQ(result.log.first("main").field("class"), "app/tools/Main");
  // Other classes may be looked up as well, so the name is searched for in the list and the whole
  // list is not compared.
  Strings found = result.log.foundClassNames();
  EXPECT_NE(std::find(found.begin(), found.end(), "app/tools/Main"), found.end());
  // The splash window is still up while main runs.
  EXPECT_EQ(result.log.first("splash").field("visible"), "1");
  // DestroyJavaVM comes after the thread has left the VM, and returns only
  // when the program's thread has ended.
  EXPECT_EQ(eventSequence(result.log, {"main", "thread", "returned", "detach", "destroy",
                                       "destroyed"}),
            Strings({"main", "thread", "returned", "detach", "destroy", "thread", "destroyed"}))
      << result.log.content();
  // 0 is JNI_OK: the thread did leave the VM.
  EXPECT_EQ(result.log.first("detach").field("result"), "0");
}

TEST(InvokeMainClass, PassesTheArgumentsAsTheirBytesDecode) {
  // An empty argument, two that look like launcher switches, one with a space, one ending in a
  // backslash and one with bytes above 0x7F: all must arrive unchanged and in order.
  const Strings arguments = {"report.txt", "", "-nosplash", "two words", "caf\xE9 \xFC\xDF",
                             "/nosplash", "C:\\Data\\"};
  VmScenarioResult result = runClass("app/Main", "main", arguments);
  expectWellBehaved(result);
  EXPECT_EQ(result.runResult(), 0);
  // The count is checked by itself, so that a dropped empty argument shows plainly as 6 against 7.
  EXPECT_EQ(result.log.first("main").field("args"), std::to_string(arguments.size()));
  EXPECT_EQ(result.log.arguments(), arguments);
}

// The bytes are decoded in the code page that they are in, whatever charset
// the VM's String(byte[]) would take: the ANSI code page up to Java 17, UTF-8
// from Java 18 on. vm_tests_cp932 runs this once more under code page 932.
TEST(InvokeMainClass, GivesMainTheCharactersOfTheBytesOnJava17And18UnderCodePage1252AndCodePage932) {
  // One argument as the launcher gets it, and the UTF-16 characters that main must see.
  struct Text {
    std::string bytes;
    std::wstring chars;
  };
  std::vector<Text> arguments;
  std::string className;
  std::string classNameInVm;  // modified UTF-8
  if (underCodePage932()) {
    // The second byte, 0x5C, is a backslash when taken alone, so code that goes byte by byte would
    // split the character. 0xB1 is a character of one byte in the same code page.
    arguments = {{"\x95\x5C", L"\x8868"},
                 {"\x83\x5C\x83\x74\x83\x67.txt", L"\x30BD\x30D5\x30C8.txt"},
                 {"\xB1", L"\xFF71"},
                 {"", L""},
                 {"plain", L"plain"}};
    // Two characters, U+8868 and U+793A, of two bytes each here and three bytes each in the VM's
    // form.
    className = "app/\x95\x5C\x8E\xA6";
    classNameInVm = "app/\xE8\xA1\xA8\xE7\xA4\xBA";
  } else {
    // The characters expected below hold for code page 1252 only, so the test stops under any
    // other.
    ASSERT_EQ(GetACP(), 1252u);
    // 0x80 is the euro sign, U+20AC, in this code page. A decoder that merely widened each byte
    // would give U+0080 and fail, though it would get 0xE9 right.
    arguments = {{"R\xE9sum\xE9.txt", L"R\xE9sum\xE9.txt"},
                 {"\xFC \xDF", L"\xFC \xDF"},
                 {"\x80", L"\x20AC"},
                 {"", L""},
                 {"plain", L"plain"}};
    className = "app/Caf\xE9";
    classNameInVm = "app/Caf\xC3\xA9";
  }
  // Split into two lists because the run takes the bytes and the log gives back the characters.
  Strings bytes;
  std::vector<std::wstring> chars;
  for (const Text& argument : arguments) {
    bytes.push_back(argument.bytes);
    chars.push_back(argument.chars);
  }
  // What is expected stays the same for both charsets: the choice must not reach the arguments or
  // the class name.
  for (const char* charset : {"ansi", "utf8"}) {
    SCOPED_TRACE(charset);
    VmScenarioResult result =
        runClass(className, "main", bytes, {std::string("-Dpellworth.double.charset=") + charset});
    expectWellBehaved(result);
    EXPECT_EQ(result.runResult(), 0) << result.boxTexts();
    EXPECT_EQ(result.log.first("main").field("class"), classNameInVm);
    EXPECT_EQ(result.log.argumentChars(), chars) << result.log.content();
  }
}

TEST(InvokeMainClass, PassesAnEmptyArrayForNoArgumentsAndKeepsNoReferencePerArgument) {
  VmScenarioResult none = runClass("app/Main", "main");
  expectWellBehaved(none);
  EXPECT_EQ(none.log.first("main").field("args"), "0");

  // A reference left behind for each argument would show as 40 more than in the run without
  // arguments.
  VmScenarioResult many = runClass("app/Main", "main", Strings(40, "argument"));
  expectWellBehaved(many);
  EXPECT_EQ(many.log.first("main").field("args"), "40");
  // The local references that main's caller holds do not grow with the
  // arguments: those made for each one are deleted.
  EXPECT_EQ(many.log.first("main").field("locals"), none.log.first("main").field("locals"));
}

// One way for the run to fail, with the traces it must leave. An empty `description` means that no
// class file is written at all.
struct FailureCase {
  const char* name;
  std::string mainClass;
  std::string description;  // of the class file
  Strings arguments;
  Strings options;
  std::string box;        // the one message box, or "" for none
  std::string described;  // the exception described, or "" for none
  // Whether main was entered, and so also whether a detach must appear in the log.
  bool mainRan;
};

TEST(InvokeMainClass, FailsWithTheMessageOrTheDescriptionOfEachFailure) {
  // The strings option says how many strings the double makes before it fails. With 0 the class
  // name fails already; with 1 the name is made and the argument "one" is not. In the last case
  // main has run and neither a box nor an exception appears, so the result alone tells of the
  // failure.
  const FailureCase cases[] = {
      {"class name string not made", "app/Main", "main", {}, {"-Dpellworth.double.strings=0"},
       "Failed to load Main Class: app/Main.\n", "", false},
      {"characters of the name not had", "app/Main", "main", {}, {"-Dpellworth.double.utfchars=fail"},
       "", "java.lang.OutOfMemoryError", false},
      {"main class missing", "app/Missing", "", {}, {},
       "Could not find the main class app/Missing.\n", "java.lang.NoClassDefFoundError", false},
      {"no main method", "app/NoMain", "nomain", {}, {}, "", "java.lang.NoSuchMethodError", false},
      {"no main method and no exception", "app/NoMain", "nomain quiet", {}, {},
       "No main method found in specified class.\n", "", false},
      {"argument not made", "app/Main", "main", {"one"}, {"-Dpellworth.double.strings=1"}, "",
       "java.lang.OutOfMemoryError", false},
      {"main throws", "app/Main", "main throws", {}, {}, "", "java.lang.RuntimeException", true},
      {"thread cannot leave the VM", "app/Main", "main", {}, {"-Dpellworth.double.detach=fail"},
       "", "", true},
  };
  for (const FailureCase& c : cases) {
    TempFolder classes;
    // Without a class file the folder on the class path stays empty, and the lookup of the main
    // class fails.
    if (!c.description.empty())
      writeDoubleClass(classes.path(), c.mainClass, c.description);
    VmScenario scenario;
    scenario.vmOptions = {"-Djava.class.path=" + classes.path()};
    scenario.vmOptions.insert(scenario.vmOptions.end(), c.options.begin(), c.options.end());
    scenario.mainClass = c.mainClass;
    scenario.arguments = c.arguments;
    VmScenarioResult result = runVmScenario(scenario);
    SCOPED_TRACE(c.name);
    expectWellBehaved(result);
    // The same result for every case, even where main ran to its end and only the detach failed.
    EXPECT_EQ(result.runResult(), -1);

    if (c.box.empty()) {
      EXPECT_TRUE(result.process.boxes.empty()) << result.boxTexts();
    } else {
      // Asserted, not expected, because the lines below index the first box.
      ASSERT_EQ(result.process.boxes.size(), 1u) << result.boxTexts();
      EXPECT_EQ(result.process.boxes[0].text, c.box);
      // The box must belong to the scenario's owner window.
      EXPECT_EQ(result.process.boxes[0].owner, result.owner);
    }
    std::vector<JvmDoubleEvent> described;
    for (const JvmDoubleEvent& event : result.log.all("exception")) {
      // Keeps the exception events whose text starts with "described ", 10 characters, and passes
      // over the others.
      if (event.text().compare(0, 10, "described ") == 0)
        described.push_back(event);
    }
    if (c.described.empty()) {
      EXPECT_TRUE(described.empty()) << result.log.content();
    } else {
      ASSERT_EQ(described.size(), 1u) << result.log.content();
      // Compares from position 10 for the length of the expected name only, so a message may
      // follow the class name.
      EXPECT_EQ(described[0].text().compare(10, c.described.size(), c.described), 0)
          << described[0].text();
    }
    // The VM's description comes before the message box.
    if (!c.box.empty() && !c.described.empty()) {
      // The log as it stood when the box appeared: an exception event in it proves the order. Only
      // the missing main class has both a description and a box.
      ASSERT_EQ(result.logAtBox.size(), 1u);
      EXPECT_TRUE(result.logAtBox[0].has("exception"));
    }

    // Cases that fail before the call must not have entered main.
    EXPECT_EQ(result.log.has("main"), c.mainRan);
    // The thread leaves the VM only after main; the VM is destroyed in every
    // case.
    EXPECT_EQ(result.log.has("detach"), c.mainRan);
    EXPECT_TRUE(result.log.has("destroyed")) << result.log.content();
  }
}

// 0x95 0x5C is one character of code page 932, U+8868: the name reaches
// FindClass in modified UTF-8, and message 13 quotes that form.
TEST(InvokeMainClass, HandsADoubleByteClassNameToTheVmUnderCodePage932) {
  if (!underCodePage932())
    GTEST_SKIP() << "runs under code page 932 only (vm_tests_cp932)";
  VmScenarioResult found = runClass("app/\x95\x5C", "main");
  expectWellBehaved(found);
  EXPECT_EQ(found.runResult(), 0) << found.boxTexts();
  EXPECT_EQ(found.log.first("main").field("class"), "app/\xE8\xA1\xA8");

  // runClass would write the class file, so this half sets up its own scenario: with an empty
  // folder on the class path the same name is not found.
  TempFolder empty;
  VmScenario missing;
  missing.vmOptions = {"-Djava.class.path=" + empty.path()};
  missing.mainClass = "app/\x95\x5C";
  VmScenarioResult result = runVmScenario(missing);
  expectWellBehaved(result);
  ASSERT_EQ(result.process.boxes.size(), 1u);
  // The box shows the three bytes E8 A1 A8 and not the two bytes that the launcher was given.
  EXPECT_EQ(result.process.boxes[0].text, "Could not find the main class app/\xE8\xA1\xA8.\n");
}

}  // namespace
