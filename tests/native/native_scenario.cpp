#include "tests/native/native_scenario.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "common/error_report.h"
#include "common/folder_listing.h"
#include "common/launch_context.h"
#include "config/java_options.h"
#include "tests/support/record_lines.h"
#include "common/main_form.h"
#include "vm/java_main.h"
#include "vm/vm_start.h"

namespace {

// Opened in the child alone; the parent's copy stays -1.
int resultFile = -1;

// write may take only part of the text, so the rest is offered again until all is out. An error
// ends the attempt quietly.
void writeAll(int file, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t written = write(file, text.data() + done, text.size() - done);
    if (written <= 0)
      return;
    done += static_cast<size_t>(written);
  }
}

// Each record at once, so that a crash keeps what came before.
void writeResult(const std::string& key, const std::string& value) {
  writeAll(resultFile, recordLine(key, value));
}

// What the launcher would show of a failure, or that it shows nothing.
void recordFailure(const LaunchFailure& failure) {
  if (failure.isSilent())
    writeResult("silent", "1");
  if (failure.isSilent() && !failure.javaText().empty())
    writeResult("described", formatJavaDescription(failure).c_str());
  if (failure.isMessage()) {
    writeResult("message", std::to_string(static_cast<int>(failure.shownMessage())));
    writeResult("report", formatFailure(failure).c_str());
  }
}

// A file that cannot be opened reads as an empty string, so a child that ended early gives empty
// output.
std::string readAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// Replaces the descriptor itself and not a C++ stream, so what the VM and the Java program print
// is caught as well. The copy made by dup2 stays open after the close.
void redirect(int stream, const std::string& path) {
  int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(file, stream);
  close(file);
}

[[noreturn]] void runInChild(const NativeScenario& scenario, const std::string& folder) {
  redirect(STDOUT_FILENO, folder + "/output");
  redirect(STDERR_FILENO, folder + "/errors");
  resultFile = open((folder + "/result").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Set before the library is loaded, so that the VM finds the locale in place. putenv keeps the
  // pointer it is given, hence a copy that is never freed.
  for (const std::string& entry : scenario.environment)
    putenv(strdup(entry.c_str()));

  const char* libraryPath =
      scenario.jvmLibrary.empty() ? PELLWORTH_JVM_LIBRARY : scenario.jvmLibrary.c_str();
  void* library = dlopen(libraryPath, RTLD_NOW);
  if (!library) {
    writeResult("dlopen", dlerror());
    _exit(3);
  }
  void* create = dlsym(library, "JNI_CreateJavaVM");
  if (!create) {
    writeResult("dlsym", dlerror());
    _exit(3);
  }
  int exitCode = -1;
  {
    LaunchContext context;
    context.createJavaVm = reinterpret_cast<CreateJavaVmFunction>(create);
    context.vmOptions.append("-Djava.class.path=" PELLWORTH_JAVA_CLASS_PATH);
    for (const std::string& option : scenario.vmOptions)
      context.vmOptions.append(option.c_str(), static_cast<int>(option.size()));
    context.mainClass.assign(scenario.mainClass.c_str(),
                             static_cast<int>(scenario.mainClass.size()));
    for (const std::string& argument : scenario.arguments)
      context.arguments.append(argument.c_str(), static_cast<int>(argument.size()));
    if (scenario.asVmParameters) {
      if (!rewriteJavaOptions(&context.vmOptions, 1, listFolderFiles, nullptr,
                              &context.vmVariantOrder))
        _exit(3);
      for (int i = 0; i < context.vmOptions.count(); ++i)
        writeResult("passed", context.vmOptions.at(i).c_str());
      writeResult("serverFirst",
                  context.vmVariantOrder == VmVariantOrder::kServerFirst ? "1" : "0");
    }

    {
      LaunchFailure failure =
          startVm(context.createJavaVm, context.vmOptions, &context.javaVm, &context.jniEnv);
      bool started = !failure.failed();
      writeResult("started", started ? "1" : "0");
      if (started) {
        failure = invokeMainClass(context.javaVm, context.jniEnv, context.mainClass,
                                  context.arguments, previewEnabled(context.vmOptions));
        writeResult("invoked", failure.failed() ? "0" : "1");
      }
      recordFailure(failure);
      exitCode = started && !failure.failed() ? 0 : -1;
      // The failure goes first: its text may be the VM's.
    }
    // The launch sequence's clean-up: there is no splash here.
    destroyVm(context.javaVm);
  }
  // After everything that the Java program printed.
  writeAll(STDOUT_FILENO, "[cleaned up]\n");
  writeResult("cleanedUp", "1");
  _exit(exitCode);
}

// A new folder for one child's files; empty when none can be made.
std::string makeChildFolder() {
  const char* temp = getenv("TMPDIR");
  std::string pattern = std::string(temp && *temp ? temp : P_tmpdir) + "/pellworth-vm-XXXXXX";
  // mkdtemp writes the chosen name over the X characters, so it needs the string's own buffer, and
  // pattern then holds the real path.
  return mkdtemp(&pattern[0]) ? pattern : std::string();
}

// Waits for the child (killed after two minutes); its wait status.
int waitForChild(pid_t child) {
  int status = 0;
  // Polls every 20 ms and counts only the time slept, so the limit takes about 6000 rounds.
  for (int waited = 0;; waited += 20) {
    pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child)
      break;
    if (waited > 120000) {
      kill(child, SIGKILL);
      // Collects the killed child. Its status then tells of a signal, so WIFEXITED is false and
      // the result shows exited as false.
      waitpid(child, &status, 0);
      break;
    }
    usleep(20000);
  }
  return status;
}

// rmdir removes only an empty folder, so a file that a child adds there must be named in this
// list. A name that does not exist, such as result after runJavaCommand, does no harm.
void removeChildFolder(const std::string& folder) {
  for (const char* name : {"/output", "/errors", "/result"})
    unlink((folder + name).c_str());
  rmdir(folder.c_str());
}

}  // namespace

NativeScenarioResult runNativeScenario(const NativeScenario& scenario) {
  NativeScenarioResult result;
  const std::string folder = makeChildFolder();
  if (folder.empty())
    return result;

  // Nothing buffered may be written twice, once by each process.
  fflush(stdout);
  fflush(stderr);
  pid_t child = fork();
  if (child == 0)
    runInChild(scenario, folder);
  if (child < 0)
    return result;

  int status = waitForChild(child);
  result.exited = WIFEXITED(status);
  if (result.exited)
    result.exitStatus = WEXITSTATUS(status);
  result.output = readAll(folder + "/output");
  result.errors = readAll(folder + "/errors");

  int message = 0;
  for (const Record& record : readRecords(readAll(folder + "/result"))) {
    const std::string& key = record.first;
    const std::string& value = record.second;
    if (key == "started")
      result.started = value == "1";
    else if (key == "invoked")
      result.invoked = value == "1";
    else if (key == "silent")
      result.silent = value == "1";
    else if (key == "described")
      result.described = value;
    else if (key == "cleanedUp")
      result.cleanedUp = value == "1";
    else if (key == "passed")
      result.passedOptions.push_back(value);
    else if (key == "serverFirst")
      result.serverFirst = value == "1";
    else if (key == "message")
      message = std::atoi(value.c_str());
    else if (key == "report")
      result.reports.push_back({value, message});
    else
      result.errors += "\n[" + key + "] " + value;
  }
  removeChildFolder(folder);
  return result;
}

NativeScenarioResult runJavaCommand(const NativeScenario& scenario) {
  NativeScenarioResult result;
  const std::string folder = makeChildFolder();
  if (folder.empty())
    return result;
  std::string dotted = scenario.mainClass;
  for (char& c : dotted) {
    if (c == '/')
      c = '.';
  }
  // The java command of the scenario's runtime: <home>/lib/server/libjvm.so.
  std::string java = PELLWORTH_JAVA_COMMAND;
  const std::string library = "/lib/server/libjvm.so";
  const std::string& vm = scenario.jvmLibrary;
  if (vm.size() > library.size() && vm.compare(vm.size() - library.size(), library.size(), library) == 0)
    java = vm.substr(0, vm.size() - library.size()) + "/bin/java";
  std::vector<std::string> words = {java, "-cp", PELLWORTH_JAVA_CLASS_PATH};
  words.insert(words.end(), scenario.vmOptions.begin(), scenario.vmOptions.end());
  words.push_back(dotted);
  words.insert(words.end(), scenario.arguments.begin(), scenario.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(&word[0]);
  argv.push_back(nullptr);

  fflush(stdout);
  fflush(stderr);
  pid_t child = fork();
  if (child == 0) {
    redirect(STDOUT_FILENO, folder + "/output");
    redirect(STDERR_FILENO, folder + "/errors");
    for (const std::string& entry : scenario.environment)
      putenv(strdup(entry.c_str()));
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (child < 0)
    return result;
  int status = waitForChild(child);
  result.exited = WIFEXITED(status);
  if (result.exited)
    result.exitStatus = WEXITSTATUS(status);
  result.output = readAll(folder + "/output");
  result.errors = readAll(folder + "/errors");
  removeChildFolder(folder);
  return result;
}

std::vector<std::string> realVmLibraries() {
  std::vector<std::string> libraries;
  std::istringstream list(PELLWORTH_JVM_LIBRARIES);
  std::string library;
  while (std::getline(list, library, ':')) {
    // Empty pieces are dropped, so "a::b" gives two libraries and an empty list gives none.
    if (!library.empty())
      libraries.push_back(library);
  }
  return libraries;
}
