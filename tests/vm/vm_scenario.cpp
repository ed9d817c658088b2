/*
 * Runs one launch of the VM stages in a child process and collects what it left behind.
 * runVmScenario writes the scenario as key and value records to a temporary folder, then starts
 * this exe again on the disabled test, with the path of the records in an environment variable.
 * The child turns the records back into a launch context, runs the stages and records its findings
 * in a result file. The parent then combines that file with the double's log and the message boxes
 * seen while the child ran.
 */
#include "tests/vm/vm_scenario.h"

#include <cstdlib>

#include "gtest/gtest.h"
#include "common/error_report.h"
#include "common/launch_context.h"
#include "launcher/launch_sequence.h"
#include "tests/support/child_test.h"
#include "tests/support/jvm_double.h"
#include "tests/support/record_lines.h"
#include "tests/support/temp_folder.h"
#include "vm/vm_library.h"

namespace {

const char kScenarioVariable[] = "PELLWORTH_VM_SCENARIO";

std::string environmentValue(const char* name) {
  char value[MAX_PATH * 2];
  DWORD length = GetEnvironmentVariableA(name, value, sizeof(value));
  // On success the length excludes the terminating zero; for a buffer that is too small it is the
  // size needed, hence the upper bound. A variable that is unset, empty or too long gives an empty
  // string.
  return length > 0 && length < sizeof(value) ? std::string(value, length) : std::string();
}

// Everything the child records goes to the file at once: a crash later
// keeps what came before.
class Recorder {
 public:
  explicit Recorder(const std::string& path) : path_(path) {}
  void record(const std::string& key, const std::string& value) {
    content_ += recordLine(key, value);
    // The whole content so far is passed each time, not just the new line.
    writeFile(path_, content_);
  }

 private:
  std::string path_;
  std::string content_;
};

const char* setOrNull(const void* pointer) {
  return pointer ? "set" : "null";
}

// Gives null when the window can't be created; the child test asserts on that before it goes on.
HWND makeOwnerWindow() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "SplashScreenWindow";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, "SplashScreenWindow", "", WS_POPUP, 10, 10, 60,
                                40, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  return window;
}

}  // namespace

int VmScenarioResult::runResult() const {
  auto run = recorded.find("run");
  // The child writes only 0 or -1 under "run", so 12345 can't be mistaken for either. It shows up
  // when the child ended before recording a result, or when the scenario was load only.
  return run == recorded.end() ? 12345 : std::atoi(run->second.c_str());
}

std::string VmScenarioResult::boxTexts() const {
  std::string texts;
  for (const SeenMessageBox& box : process.boxes)
    texts += "[" + box.text + "]";
  return texts;
}

void expectWellBehaved(const VmScenarioResult& result) {
  EXPECT_TRUE(result.process.started);
  EXPECT_FALSE(result.process.timedOut);
  EXPECT_EQ(result.process.exitCode, 0u) << "the child test failed";
  // The child records this key after the context's scope has closed, so its presence shows that
  // the context's destructor returned.
  EXPECT_EQ(result.recorded.count("cleanedUp"), 1u);
  EXPECT_TRUE(result.log.faults().empty()) << result.log.content();
  EXPECT_FALSE(result.log.has("unloaded"));
}

std::vector<std::string> eventSequence(const JvmDoubleLog& log,
                                       const std::vector<std::string>& names) {
  std::vector<std::string> sequence;
  for (const JvmDoubleEvent& event : log.events()) {
    // Each event is compared with every name, so an event that occurs twice is listed twice. A
    // name given twice in `names` would also double its events.
    for (const std::string& name : names) {
      if (event.name == name)
        sequence.push_back(name);
    }
  }
  return sequence;
}

VmScenarioResult runVmScenario(const VmScenario& scenario) {
  TempFolder control;
  std::string logFile = control.file("double.log");
  std::string resultFile = control.file("result.txt");
  std::string items;
  auto add = [&items](const std::string& key, const std::string& value) {
    items += recordLine(key, value);
  };
  add("library", scenario.vmLibraryPath.empty() ? jvmDoublePath(JvmDoubleVariant::kStandard)
                                                : scenario.vmLibraryPath);
  for (const std::string& option : scenario.vmOptions)
    add("option", option);
  add("main", scenario.mainClass);
  for (const std::string& argument : scenario.arguments)
    add("arg", argument);
  // Only the presence of this record counts; the child ignores its value.
  if (scenario.loadOnly)
    add("loadonly", "");
  add("result", resultFile);
  control.write("scenario.txt", items);

  VmScenarioResult result;
  std::vector<std::string> environment = {
      std::string(kScenarioVariable) + "=" + control.file("scenario.txt"),
      "PELLWORTH_DOUBLE_LOG=" + logFile};
  environment.insert(environment.end(), scenario.environment.begin(), scenario.environment.end());
  // The callback reads the log file afresh for each box, so logAtBox has one snapshot per call, in
  // the order of the calls.
  result.process = runTestInChild(thisExePath(), "DISABLED_VmScenarioChild.Run", environment,
                                  [&result, &logFile](const SeenMessageBox&) {
                                    result.logAtBox.push_back(JvmDoubleLog::fromFile(logFile));
                                  })
                       .process;
  result.log = JvmDoubleLog::fromFile(logFile);
  // For a key recorded more than once, the last value stays.
  for (const Record& record : readRecords(readFile(resultFile)))
    result.recorded[record.first] = record.second;
  // The handle crosses the process boundary as decimal text. Window handles have 32 significant
  // bits, so strtoul is wide enough in a 64-bit build too. If the child never recorded "owner",
  // the empty text converts to 0 and the owner is null.
  result.owner = reinterpret_cast<HWND>(
      static_cast<UINT_PTR>(std::strtoul(result.recorded["owner"].c_str(), nullptr, 10)));
  return result;
}

// The child's side of runVmScenario; skipped in an ordinary run.
TEST(DISABLED_VmScenarioChild, Run) {
  std::string scenarioFile = environmentValue(kScenarioVariable);
  if (scenarioFile.empty())
    GTEST_SKIP() << "runs only as the child of runVmScenario";
  std::vector<Record> items = readRecords(readFile(scenarioFile));
  std::string resultFile;
  // The result file is looked up in a pass of its own, so that the recorder exists before the
  // window is made or any library is loaded.
  for (const Record& item : items) {
    if (item.first == "result")
      resultFile = item.second;
  }
  ASSERT_FALSE(resultFile.empty());
  Recorder recorder(resultFile);

  HWND owner = makeOwnerWindow();
  ASSERT_NE(owner, nullptr);
  recorder.record("owner", std::to_string(reinterpret_cast<UINT_PTR>(owner)));
  {
    // This scope ends the context's life before "cleanedUp" is recorded and before the owner
    // window is destroyed. An ASSERT that fails inside it returns from the test, so "cleanedUp" is
    // then missing from the results.
    ScopedLaunchContext context;
    bool loadOnly = false;
    for (const Record& item : items) {
      const std::string& value = item.second;
      int length = static_cast<int>(value.size());
      if (item.first == "library")
        ASSERT_TRUE(context.vmLibraryPath.assign(value.c_str(), length));
      else if (item.first == "option")
        ASSERT_TRUE(context.vmOptions.append(value.c_str(), length));
      else if (item.first == "main")
        ASSERT_TRUE(context.mainClass.assign(value.c_str(), length));
      else if (item.first == "arg")
        ASSERT_TRUE(context.arguments.append(value.c_str(), length));
      else if (item.first == "loadonly")
        loadOnly = true;
    }
    context.ownerWindow = owner;
    // As the launch goes on from a loaded library: the VM and main, then the
    // one report of the failure, while the VM is still there.
    LaunchFailure failure = loadVmLibrary(context.vmLibraryPath.c_str(), &context.createJavaVm,
                                          &context.getDefaultJavaVmInitArgs);
    bool loaded = !failure.failed();
    // From here `failure` holds the outcome of the last stage that ran: loading, or running the
    // application if loading succeeded and more was asked for.
    if (loaded && !loadOnly)
      failure = runJavaApplication(context);
    reportFailure(context.ownerWindow, failure);
    if (loadOnly)
      recorder.record("load", loaded ? "1" : "0");
    else
      recorder.record("run", failure.failed() ? "-1" : "0");
    // Read after the stages have run, these show what the launch left in the context. A refused
    // VM, for example, is expected to leave javaVm null.
    recorder.record("createJavaVm", setOrNull(reinterpret_cast<void*>(context.createJavaVm)));
    recorder.record("getDefaultJavaVmInitArgs",
                    setOrNull(reinterpret_cast<void*>(context.getDefaultJavaVmInitArgs)));
    recorder.record("javaVm", setOrNull(context.javaVm));
    recorder.record("jniEnv", setOrNull(context.jniEnv));
  }
  recorder.record("cleanedUp", "1");
  DestroyWindow(owner);
}
