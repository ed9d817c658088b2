// The VM start probe against every real VM on this machine: each JDK under
// /usr/lib/jvm, once each however many names lead to it. A process holds one
// VM, so every attempt runs in a child of its own, which records what the
// probe found and then ends as the check tool ends.
#include "vm/vm_start_probe.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/thread.h"
#include "check/formats/class_file.h"
#include "check/checks/refused_options.h"
#include "gtest/gtest.h"
#include "tests/support/record_lines.h"

namespace {

struct Jdk {
  std::string home;
  std::string release;  // JAVA_VERSION of its release file
};

std::string readAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

std::string releaseVersion(const std::string& home) {
  std::istringstream lines(readAll(home + "/release"));
  for (std::string line; std::getline(lines, line);) {
    if (line.compare(0, 14, "JAVA_VERSION=\"") == 0)
      return line.substr(14, line.find('"', 14) - 14);
  }
  return std::string();
}

// Every JDK with a server VM under the folder where Debian keeps them.
std::vector<Jdk> realJdks() {
  std::vector<Jdk> jdks;
  std::vector<std::string> seen;
  DIR* folder = opendir("/usr/lib/jvm");
  if (!folder)
    return jdks;
  std::vector<std::string> names;
  while (dirent* entry = readdir(folder))
    names.push_back(entry->d_name);
  closedir(folder);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (name[0] == '.')
      continue;
    std::string library = "/usr/lib/jvm/" + name + "/lib/server/libjvm.so";
    char real[PATH_MAX];
    if (!realpath(library.c_str(), real) ||
        std::find(seen.begin(), seen.end(), real) != seen.end())
      continue;
    seen.push_back(real);
    std::string home(real);
    home.resize(home.size() - std::string("/lib/server/libjvm.so").size());
    jdks.push_back({home, releaseVersion(home)});
  }
  return jdks;
}

struct ProbeResult {
  bool exited = false;
  int exitStatus = -1;
  std::map<std::string, std::string> recorded;
  std::string output;  // the child's own standard output and error output
  std::string errors;
  long milliseconds = 0;
};

const int kHalfMadeExit = 40;  // how the child ends after a VM left half made

// Records the probe's findings, then ends as the check tool does: at once
// when the VM is half made.
[[noreturn]] void probeInChild(const std::string& home, const std::vector<std::string>& options,
                               unsigned long timeout, const std::string& folder) {
  for (const char* stream : {"output", "errors"}) {
    int file = open((folder + "/" + stream).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, std::string(stream) == "output" ? STDOUT_FILENO : STDERR_FILENO);
    close(file);
  }
  void* library = dlopen((home + "/lib/server/libjvm.so").c_str(), RTLD_NOW);
  void* create = library ? dlsym(library, "JNI_CreateJavaVM") : nullptr;
  if (!create)
    _exit(3);
  StringList vmOptions;
  for (const std::string& option : options)
    vmOptions.append(option.c_str(), static_cast<int>(option.size()));
  VmStartProbeResult probe;
  probeVmStart(reinterpret_cast<CreateJavaVmFunction>(create), vmOptions, timeout, &probe);
  std::string records = recordLine("outcome", std::to_string(static_cast<int>(probe.outcome))) +
                        recordLine("status", std::to_string(probe.status)) +
                        recordLine("created", probe.created ? "1" : "0") +
                        recordLine("vmOutput", probe.output.c_str()) +
                        recordLine("version", probe.version.c_str()) +
                        recordLine("vmName", probe.vmName.c_str());
  std::ofstream((folder + "/result").c_str(), std::ios::binary) << records;
  if (leavesVmHalfMade(probe.outcome))
    endProcessNow(kHalfMadeExit);
  _exit(0);
}

ProbeResult probeInChildProcess(const Jdk& jdk, std::vector<std::string> options,
                                unsigned long timeout = 60000) {
  ProbeResult result;
  char pattern[] = "/tmp/pellworth-probe-XXXXXX";
  std::string folder = mkdtemp(pattern) ? pattern : "";
  if (folder.empty())
    return result;
  options.insert(options.begin(), "-Djava.class.path=" PELLWORTH_JAVA_FIXTURES);
  auto start = std::chrono::steady_clock::now();
  fflush(stdout);
  fflush(stderr);
  pid_t child = fork();
  if (child == 0)
    probeInChild(jdk.home, options, timeout, folder);
  int status = 0;
  for (int waited = 0; waitpid(child, &status, WNOHANG) != child; waited += 20) {
    if (waited > 120000) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    usleep(20000);
  }
  result.milliseconds = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count());
  result.exited = WIFEXITED(status);
  result.exitStatus = result.exited ? WEXITSTATUS(status) : -1;
  for (const Record& record : readRecords(readAll(folder + "/result")))
    result.recorded[record.first] = record.second;
  result.output = readAll(folder + "/output");
  result.errors = readAll(folder + "/errors");
  for (const char* name : {"/output", "/errors", "/result"})
    unlink((folder + name).c_str());
  rmdir(folder.c_str());
  return result;
}

// What `java` writes for the option, without the lines of its own launcher
// ("Error: ..."): the VM's words, as the VM gave them. Some go to its error
// output, some (the initialization errors) to its standard output.
std::string javaCommandVmWords(const Jdk& jdk, const std::string& option) {
  std::string command = jdk.home + "/bin/java " + option + " -version 2>&1";
  std::string words;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t read; (read = fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
      words.append(buffer, read);
    pclose(pipe);
  }
  std::istringstream lines(words);
  std::string vmWords;
  for (std::string line; std::getline(lines, line);) {
    if (line.compare(0, 7, "Error: ") != 0)
      vmWords += line + "\n";
  }
  return vmWords;
}

int outcomeOf(const ProbeResult& result) {
  auto found = result.recorded.find("outcome");
  return found == result.recorded.end() ? -1 : std::atoi(found->second.c_str());
}

class VmStartProbeOnRealVms : public ::testing::Test {
 protected:
  void SetUp() override {
    jdks_ = realJdks();
    ASSERT_FALSE(jdks_.empty()) << "no JDK under /usr/lib/jvm";
    std::string names;
    for (const Jdk& jdk : jdks_)
      names += (names.empty() ? "" : ", ") + jdk.home + " (" + jdk.release + ")";
    std::cout << "[ real VMs ] " << names << std::endl;
    RecordProperty("vms", names);
  }
  std::vector<Jdk> jdks_;
};

TEST_F(VmStartProbeOnRealVms, AcceptedOptionsStartTheVmAndItTellsItsVersion) {
  for (const Jdk& jdk : jdks_) {
    ProbeResult result = probeInChildProcess(jdk, {"-Xmx64m", "-Dapp.mode=full", "-Xss1m"});
    EXPECT_TRUE(result.exited && result.exitStatus == 0) << jdk.home << result.errors;
    EXPECT_EQ(outcomeOf(result), static_cast<int>(VmStartOutcome::kStarted)) << jdk.home;
    EXPECT_EQ(result.recorded["status"], "0");
    EXPECT_EQ(result.recorded["created"], "1");
    EXPECT_EQ(result.recorded["version"], jdk.release) << jdk.home;
    EXPECT_NE(result.recorded["vmName"].find("Server VM"), std::string::npos)
        << result.recorded["vmName"];
    EXPECT_EQ(result.recorded["vmOutput"], "");
    EXPECT_EQ(result.errors, "");
  }
}

struct RefusedCase {
  const char* option;
  VmStartOutcome outcome;
  int status;         // kRefused: the JNI status
  const char* words;  // what the VM's output begins with
};

// Each option's words, caught through the hook, are exactly what the VM
// gives the java command: none lost, none twice, none beside the hook.
TEST_F(VmStartProbeOnRealVms, RefusedOptionsGiveTheVmsOwnWords) {
  const RefusedCase cases[] = {
      {"-XX:+UseConcMarkSweepGC", VmStartOutcome::kRefused, JNI_EINVAL,
       "Unrecognized VM option 'UseConcMarkSweepGC'\n"},
      {"-XX:MaxPermSize=256m", VmStartOutcome::kRefused, JNI_EINVAL,
       "Unrecognized VM option 'MaxPermSize=256m'\n"},
      {"-Xfoo", VmStartOutcome::kRefused, JNI_ERR, "Unrecognized option: -Xfoo\n"},
      // The VM gives up on its own and would end the process: abort.
      {"-Xmx100000g", VmStartOutcome::kAborted, 0,
       "Error occurred during initialization of VM\nCould not reserve enough space for "},
  };
  for (const Jdk& jdk : jdks_) {
    for (const RefusedCase& c : cases) {
      SCOPED_TRACE(jdk.home + " " + c.option);
      ProbeResult result = probeInChildProcess(jdk, {"-Xss1m", c.option, "-Dapp.mode=full"});
      EXPECT_EQ(outcomeOf(result), static_cast<int>(c.outcome));
      EXPECT_EQ(result.recorded["created"], "0");
      if (c.outcome == VmStartOutcome::kRefused) {
        EXPECT_EQ(result.recorded["status"], std::to_string(c.status));
        EXPECT_TRUE(result.exited && result.exitStatus == 0);
      } else {
        // Ended by the child, with its record whole, not by the VM.
        EXPECT_TRUE(result.exited && result.exitStatus == kHalfMadeExit) << result.exitStatus;
      }
      const std::string& output = result.recorded["vmOutput"];
      EXPECT_EQ(output.compare(0, std::string(c.words).size(), c.words), 0) << output;
      EXPECT_EQ(output, javaCommandVmWords(jdk, c.option));
      EXPECT_EQ(result.errors, "") << "the VM wrote beside the hook";
    }
  }
}

// A debugger agent that waits for its debugger: the time limit ends the
// wait, the record is whole, and the child ends on its own.
TEST_F(VmStartProbeOnRealVms, AVmThatDoesNotStartInTimeIsGivenUp) {
  for (const Jdk& jdk : jdks_) {
    SCOPED_TRACE(jdk.home);
    ProbeResult result = probeInChildProcess(
        jdk, {"-agentlib:jdwp=transport=dt_socket,server=y,suspend=y,address=127.0.0.1:0"}, 1500);
    EXPECT_EQ(outcomeOf(result), static_cast<int>(VmStartOutcome::kTimedOut));
    EXPECT_TRUE(result.exited && result.exitStatus == kHalfMadeExit) << result.exitStatus;
    EXPECT_GE(result.milliseconds, 1500);
    EXPECT_LT(result.milliseconds, 30000);
    EXPECT_EQ(result.recorded["created"], "0");
    // The agent writes this itself, to the standard output.
    EXPECT_NE(result.output.find("Listening for transport dt_socket"), std::string::npos)
        << result.output;
  }
}

// The check tool's table of dropped options against what each real VM here
// does with them: refused (JNI_CreateJavaVM fails), taken with a warning, or
// taken silently. A wrong bound is a false all-clear or a false alarm.
TEST_F(VmStartProbeOnRealVms, TheTableOfDroppedOptionsAgreesWithTheRealVms) {
  // One option as people write it for every row of the table.
  const std::string gcLog = "/tmp/pellworth-probe-gc-" + std::to_string(getpid()) + ".log";
  const std::vector<std::string> samples = {
      "-XX:PermSize=64m", "-XX:MaxPermSize=256m", "-XX:+CMSPermGenSweepingEnabled",
      "-XX:+UseConcMarkSweepGC", "-XX:+CMSClassUnloadingEnabled",
      "-XX:CMSInitiatingOccupancyFraction=70", "-XX:+UseCMSInitiatingOccupancyOnly",
      "-XX:+CMSParallelRemarkEnabled", "-XX:+CMSScavengeBeforeRemark", "-XX:+CMSIncrementalMode",
      "-XX:+CMSIncrementalPacing", "-Xincgc", "-XX:+UseParNewGC", "-XX:+UseParallelOldGC",
      "-XX:+ExplicitGCInvokesConcurrentAndUnloadsClasses", "-XX:+PrintGCDateStamps",
      "-XX:+PrintGCTimeStamps", "-XX:+PrintGCApplicationStoppedTime",
      "-XX:+PrintGCApplicationConcurrentTime", "-XX:+PrintTenuringDistribution",
      "-XX:+PrintHeapAtGC", "-XX:+PrintAdaptiveSizePolicy", "-XX:+PrintReferenceGC",
      "-XX:+UseGCLogFileRotation", "-XX:NumberOfGCLogFiles=5", "-XX:GCLogFileSize=10m",
      "-XX:+PrintGC", "-XX:+PrintGCDetails", "-Xloggc:" + gcLog, "-XX:+TraceClassLoading",
      "-XX:+TraceClassUnloading", "-XX:+TraceClassResolution", "-XX:-UseSplitVerifier",
      "-XX:+UseCompressedStrings", "-XX:+UseStringCache", "-XX:+UseFastAccessorMethods",
      "-XX:+AggressiveOpts", "-XX:+UseBiasedLocking", "-XX:+AlwaysLockClassLoader",
      "-Xverify:none", "-Xdebug"};
  std::vector<const RefusedOptionRow*> covered;
  for (const std::string& sample : samples) {
    const RefusedOptionRow* row = refusedOptionRowOf(sample);
    ASSERT_NE(row, nullptr) << sample;
    covered.push_back(row);
  }
  for (int i = 0; i < kRefusedOptionCount; ++i)
    EXPECT_NE(std::find(covered.begin(), covered.end(), &kRefusedOptions[i]), covered.end())
        << "no sample for " << kRefusedOptions[i].name;
  // Options of today stay out of the table.
  for (const char* kept : {"-XX:+UseG1GC", "-XX:+UseParallelGC", "-Xlog:gc", "-Xmx64m",
                           "-XX:+UseStringDeduplication", "-Xverify:remote"})
    EXPECT_EQ(refusedOptionRowOf(kept), nullptr) << kept;

  for (const Jdk& jdk : jdks_) {
    JavaVersion version;
    ASSERT_TRUE(parseJavaVersion(jdk.release.c_str(), 0, &version)) << jdk.release;
    int feature = featureReleaseOf(version);
    for (size_t i = 0; i < samples.size(); ++i) {
      SCOPED_TRACE(jdk.home + " " + samples[i]);
      ProbeResult result = probeInChildProcess(jdk, {samples[i]});
      int outcome = outcomeOf(result);
      OptionFate seen = OptionFate::kAccepted;
      if (outcome == static_cast<int>(VmStartOutcome::kRefused))
        seen = OptionFate::kRefused;
      else if ((result.recorded["vmOutput"] + result.output + result.errors).find("warning") !=
               std::string::npos)
        seen = OptionFate::kWarned;
      ASSERT_TRUE(seen == OptionFate::kRefused ||
                  outcome == static_cast<int>(VmStartOutcome::kStarted))
          << outcome << result.recorded["vmOutput"];
      EXPECT_EQ(static_cast<int>(optionFateIn(*covered[i], feature)), static_cast<int>(seen))
          << "Java " << feature << " said: " << result.recorded["vmOutput"] << result.output;
    }
  }
  unlink(gcLog.c_str());
}

// A module that is nowhere: the boot layer fails, Java writes why on the
// standard error, and the VM gives up (its abort hook). A process without
// that hook, as the launcher is, then ends with status 1 inside
// JNI_CreateJavaVM, which never returns.
TEST_F(VmStartProbeOnRealVms, AModuleFoundNowhereEndsTheProcessWithStatusOne) {
  const char kOption[] = "--add-modules=javafx.controls";
  for (const Jdk& jdk : jdks_) {
    SCOPED_TRACE(jdk.home);
    ProbeResult result = probeInChildProcess(jdk, {kOption});
    EXPECT_EQ(outcomeOf(result), static_cast<int>(VmStartOutcome::kAborted));
    EXPECT_NE((result.output + result.errors)
                  .find("Error occurred during initialization of boot layer\n"
                        "java.lang.module.FindException: Module javafx.controls not found"),
              std::string::npos)
        << result.output << result.errors;

    fflush(stdout);
    fflush(stderr);
    pid_t child = fork();
    if (child == 0) {
      int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      void* library = dlopen((jdk.home + "/lib/server/libjvm.so").c_str(), RTLD_NOW);
      auto create = reinterpret_cast<jint(JNICALL*)(JavaVM**, void**, void*)>(
          library ? dlsym(library, "JNI_CreateJavaVM") : nullptr);
      if (!create)
        _exit(3);
      JavaVMOption option = {const_cast<char*>(kOption), nullptr};
      JavaVMInitArgs arguments = {JNI_VERSION_1_8, 1, &option, JNI_FALSE};
      JavaVM* vm = nullptr;
      void* env = nullptr;
      create(&vm, &env, &arguments);
      _exit(40);  // JNI_CreateJavaVM returned
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
  }
}

}  // namespace
