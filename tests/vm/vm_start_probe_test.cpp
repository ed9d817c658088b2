// The VM start probe against the jvm.dll double, which calls the hooks as a
// HotSpot VM does. Each attempt runs in a child of its own (one VM per
// process), which ends as the check tool ends after a VM left half made.
#include "vm/vm_start_probe.h"

#include <windows.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "base/thread.h"
#include "gtest/gtest.h"
#include "tests/support/child_test.h"
#include "tests/support/jvm_double.h"
#include "tests/support/jvm_double_log.h"
#include "tests/support/record_lines.h"
#include "tests/support/temp_folder.h"
#include "tests/vm/vm_scenario.h"
#include "vm/vm_library.h"

namespace {

const char kProbeVariable[] = "PELLWORTH_VM_PROBE";
// Differs from 0 and 1, the codes with which a gtest program reports success and failure, so the
// parent can tell that the child took the endProcessNow path.
const DWORD kHalfMadeExit = 40;

struct ProbeRun {
  ChildResult process;
  JvmDoubleLog log;
  std::map<std::string, std::string> recorded;
};

// Writes the options and the timeout to a record file, runs the child test on it, and reads back
// the double's log and the child's findings. The timeout is the one handed to probeVmStart, not a
// limit on the child process. `recorded` stays empty if the child ended before writing its
// results.
ProbeRun probe(const std::vector<std::string>& options, unsigned long timeout = 30000) {
  TempFolder control;
  std::string items = recordLine("timeout", std::to_string(timeout)) +
                      recordLine("result", control.file("result.txt"));
  for (const std::string& option : options)
    items += recordLine("option", option);
  control.write("probe.txt", items);
  ProbeRun run;
  run.process = runTestInChild(thisExePath(), "DISABLED_VmStartProbeChild.Run",
                               {std::string(kProbeVariable) + "=" + control.file("probe.txt"),
                                "PELLWORTH_DOUBLE_LOG=" + control.file("double.log")})
                    .process;
  run.log = JvmDoubleLog::fromFile(control.file("double.log"));
  for (const Record& record : readRecords(readFile(control.file("result.txt"))))
    run.recorded[record.first] = record.second;
  return run;
}

std::string outcomeName(const ProbeRun& run) {
  // Indexed by the number the child writes for found.outcome, so the order must match the values
  // of that enum: a recorded "3" reads as "exited". A new outcome needs its name here, at the same
  // position.
  static const char* const kNames[] = {"notRun", "started", "refused",
                                       "exited", "aborted", "timedOut"};
  auto found = run.recorded.find("outcome");
  // No expected outcome has this name, so a child that died early fails the comparison.
  if (found == run.recorded.end())
    return "(none)";
  return kNames[std::atoi(found->second.c_str())];
}

struct ProbeCase {
  const char* name;
  std::vector<std::string> options;
  const char* outcome;
  int status;
  std::string output;  // what the VM wrote through the hook, whole
  unsigned long timeout;
};

TEST(VmStartProbe, TellsHowTheVmEndedItsStartInItsOwnWords) {
  const std::string reserve = "Could not reserve enough space for 104857600000KB object heap";
  // Each text given to a "say" option is expected back with a newline after it. In the configured
  // status case the two texts stand on either side of the status option, yet both come out, as
  // "first\nsecond\n", before the VM refuses with -4, which is JNI_ENOMEM. The hanging start gets
  // a shorter timeout because that case has to wait it out.
  const ProbeCase cases[] = {
      {"accepted", {"-Xmx64m", "-Dpellworth.double.say=Picked up nothing"}, "started", 0,
       "Picked up nothing\n", 30000},
      {"an unknown -X option", {"-Xmx64m", "-Xfoo"}, "refused", JNI_ERR,
       "Unrecognized option: -Xfoo\n", 30000},
      {"a removed -XX option", {"-XX:MaxPermSize=256m"}, "refused", JNI_EINVAL,
       "Unrecognized VM option 'MaxPermSize=256m'\n", 30000},
      {"a configured status",
       {"-Dpellworth.double.say=first", "-Dpellworth.double.status=-4",
        "-Dpellworth.double.say=second"},
       "refused", JNI_ENOMEM, "first\nsecond\n", 30000},
      {"the exit hook", {"-Dpellworth.double.say=bye", "-Dpellworth.double.exit=3"}, "exited", 3,
       "bye\n", 30000},
      {"a failed initialization", {"-Dpellworth.double.initerror=" + reserve}, "aborted", 0,
       "Error occurred during initialization of VM\n" + reserve + "\n", 30000},
      {"a start that hangs", {"-Dpellworth.double.create=hang"}, "timedOut", 0, "", 1500},
  };
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The class path comes first in every case, so the "accepted" case passes three options in
    // all.
    std::vector<std::string> options = {"-Djava.class.path=C:\\app\\lib\\app.jar"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    ProbeRun run = probe(options, c.timeout);
    EXPECT_EQ(outcomeName(run), c.outcome) << run.log.content();
    // A missing status also reads as 0 here; the checks of the outcome and of the "recorded" key
    // catch a child that wrote nothing.
    EXPECT_EQ(std::atoi(run.recorded["status"].c_str()), c.status);
    EXPECT_EQ(run.recorded["output"], c.output);
    // Every word through the hook, none beside it.
    EXPECT_FALSE(run.log.has("wrote")) << run.log.content();
    EXPECT_TRUE(run.log.faults().empty()) << run.log.content();
    // This is the limit on the child process itself, which must not be reached even where the
    // probe's own outcome is "timedOut".
    EXPECT_FALSE(run.process.timedOut);
    // After these three outcomes the child leaves through endProcessNow. After "started" and
    // "refused" the test returns normally and the process exits with 0.
    bool halfMade = std::string(c.outcome) == "exited" || std::string(c.outcome) == "aborted" ||
                    std::string(c.outcome) == "timedOut";
    // The child ends the process itself once it has written what it found.
    EXPECT_EQ(run.process.exitCode, halfMade ? kHalfMadeExit : 0u);
    EXPECT_EQ(run.recorded.count("recorded"), 1u);
    EXPECT_FALSE(run.log.has("exit")) << "the VM ended the process";

    // The launch's options, in their order and unchanged, after the hooks.
    std::vector<std::string> given = run.log.options();
    std::vector<std::string> extraInfos = run.log.optionExtraInfos();
    // Must stop the test on a mismatch, as the iterators below step three places past the
    // beginning. For the "accepted" case the count is 3 hooks and 3 options, 6 in all.
    ASSERT_EQ(given.size(), options.size() + 3);
    EXPECT_EQ(std::vector<std::string>(given.begin(), given.begin() + 3),
              (std::vector<std::string>{"vfprintf", "exit", "abort"}));
    // A hook option carries its function in extraInfo, so null here would mean that the VM was
    // given no hook to call. The ordinary options after them carry null.
    for (int i = 0; i < 3; ++i)
      EXPECT_NE(extraInfos[i], "null");
    EXPECT_EQ(std::vector<std::string>(given.begin() + 3, given.end()), options);
    EXPECT_EQ(std::vector<std::string>(extraInfos.begin() + 3, extraInfos.end()),
              std::vector<std::string>(options.size(), "null"));
    JvmDoubleEvent create = run.log.first("create");
    EXPECT_EQ(create.field("version"), "0x00010002");
    // With this flag off, a VM must refuse options it does not know instead of skipping them,
    // which the "refused" cases depend on.
    EXPECT_EQ(create.field("ignoreUnrecognized"), "0");
    // main is never looked for: the only class is the one that tells properties.
    for (const std::string& name : run.log.foundClassNames())
      EXPECT_EQ(name, "java/lang/System");
  }
}

TEST(VmStartProbe, ReadsTheVersionOfAStartedVmAndDestroysIt) {
  // The double reports a different version for each charset: 17.0.9 for "ansi" and 18.0.2 for
  // "utf8", the release from which Java's default charset is UTF-8.
  for (const char* charset : {"ansi", "utf8"}) {
    ProbeRun run = probe({"-Djava.class.path=.", std::string("-Dpellworth.double.charset=") + charset});
    EXPECT_EQ(outcomeName(run), "started");
    EXPECT_EQ(run.recorded["created"], "1");
    EXPECT_EQ(run.recorded["version"], std::string(charset) == "utf8" ? "18.0.2" : "17.0.9");
    EXPECT_EQ(run.recorded["vmName"], "Pellworth Double VM");
    // Other events are filtered out, so this fixes the order alone: two properties are read after
    // the VM is created, and both before it is destroyed.
    EXPECT_EQ(eventSequence(run.log, {"created", "property", "destroy", "destroyed"}),
              (std::vector<std::string>{"created", "property", "property", "destroy",
                                        "destroyed"}));
    EXPECT_TRUE(run.log.faults().empty()) << run.log.content();
  }
}

// The child's side of probe(); skipped in an ordinary run.
TEST(DISABLED_VmStartProbeChild, Run) {
  char file[MAX_PATH * 2];
  DWORD length = GetEnvironmentVariableA(kProbeVariable, file, sizeof(file));
  if (length == 0 || length >= sizeof(file))
    GTEST_SKIP() << "runs only as the child of probe()";
  StringList options;
  std::string resultFile;
  unsigned long timeout = 0;
  for (const Record& item : readRecords(readFile(file))) {
    if (item.first == "option")
      ASSERT_TRUE(options.append(item.second.c_str(), static_cast<int>(item.second.size())));
    else if (item.first == "result")
      resultFile = item.second;
    else if (item.first == "timeout")
      timeout = std::strtoul(item.second.c_str(), nullptr, 10);
  }
  CreateJavaVmFunction create = nullptr;
  GetDefaultJavaVmInitArgsFunction defaults = nullptr;
  ASSERT_FALSE(loadVmLibrary(jvmDoublePath(JvmDoubleVariant::kStandard).c_str(), &create,
                             &defaults)
                   .failed());
  VmStartProbeResult found;
  probeVmStart(create, options, timeout, &found);
  writeFile(resultFile, recordLine("outcome", std::to_string(static_cast<int>(found.outcome))) +
                            recordLine("status", std::to_string(found.status)) +
                            recordLine("created", found.created ? "1" : "0") +
                            recordLine("output", found.output.c_str()) +
                            recordLine("version", found.version.c_str()) +
                            recordLine("vmName", found.vmName.c_str()) +
                            recordLine("recorded", "1"));
  if (leavesVmHalfMade(found.outcome))
    endProcessNow(static_cast<int>(kHalfMadeExit));
}

}  // namespace
