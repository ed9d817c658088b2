// jvm.dll test double: a 32-bit Windows VM library that behaves as a real
// HotSpot jvm.dll does wherever a launcher relies on it, and records what the
// launcher asked of it. Tests of the launcher build on this protocol; keep it
// stable, and extend it only by adding.
//
// FILES AND VARIANTS
//   Built from these sources, statically linked (no runtime DLLs needed):
//     tests/vm/jvm_double/standard/jvm.dll         both invocation exports
//     tests/vm/jvm_double/no_create/jvm.dll        no JNI_CreateJavaVM
//     tests/vm/jvm_double/no_default_args/jvm.dll  no JNI_GetDefaultJavaVMInitArgs
//     tests/vm/jvm_double/with_helper/jvm.dll      imports pellworth_double_helper.dll
//     tests/vm/jvm_double/helper/pellworth_double_helper.dll
//   (paths relative to the build folder; tests/support/jvm_double.h has them).
//   The exports are undecorated __stdcall, as in a real jvm.dll. The helper
//   must be found by the loader: the launcher finds it in <home>\bin\.
//
// CLASSES
//   The class path is the value of the last "-Djava.class.path=" option
//   ("." without one): ';'-separated folders and jars. FindClass("a/b/C")
//   reads <folder>\a\b\C.class, or the entry a/b/C.class of a jar (a ZIP
//   file whose entries are stored, not deflated), in each entry in turn; the
//   file is a small text whose first non-empty line describes the class:
//     main [steps]     a static main(String[]); the steps run in order:
//                        sleeps N  main lasts N ms more
//                        thread N  main starts a non-daemon thread that runs
//                                  N ms; DestroyJavaVM waits for it
//                        throws    main throws java.lang.RuntimeException
//                        exits S   main calls System.exit(S): the process
//                                  ends with S at once
//                        halts S   main calls Runtime.halt(S), likewise
//                        exiter N S  main starts a non-daemon thread that
//                                  calls System.exit(S) after N ms
//                        thrower N main starts a non-daemon thread that
//                                  after N ms ends with an uncaught
//                                  java.lang.RuntimeException, described on
//                                  the error output as "Exception in thread
//                                  "Thread-<i>" ..."; the exit status is
//                                  unaffected
//                        prints W  System.out.println(W): W and CR LF on
//                                  the process's standard output
//                        warns W   System.err.println(W), on its error output
//                        echoes    reads a line from System.in (standard
//                                  input, up to LF, a CR before it dropped)
//                                  and prints it, or "null" at the end
//                        window    shows a visible top-level window (class
//                                  "PellworthDoubleFrame") on a thread of
//                                  its own, as a toolkit shows a frame; it
//                                  stays until the process ends
//                        watchsplash N  waits up to N ms for the splash to
//                                  go, then logs "splash visible=0|1 ms=T"
//     nomain           no main: GetStaticMethodID gives null with a pending
//                      java.lang.NoSuchMethodError, as a real VM does
//     nomain quiet     GetStaticMethodID gives null and NO exception (a real
//                      VM never does this; it reaches the launcher's path
//                      for that case)
//     nomain extends C a class without main whose superclass is C (slashed):
//                      it loads only when C does (NoClassDefFoundError for
//                      C otherwise), and IsAssignableFrom follows it
//     fxapplication    javafx/application/Application as the double knows
//                      it: a static launch(Class, String[]); calling it logs
//                      "launch" and runs the class given as its main (none
//                      of its steps: it has no main)
//   With a module rooted (--add-modules=... or -Djdk.module.main=...), the
//   modules of the last --module-path= are searched after the class path: a
//   jar entry is one, a folder's jars and subfolders are (exploded) modules.
//   A real class file (0xCAFEBABE first) describes its class in the string
//   constant that begins with "pellworth.double ", with the same words;
//   tests/support/jvm_double.h writes such files, which a reader of class
//   files also sees as what they say (a static main or none).
//   Anything else gives a pending java.lang.ClassFormatError. A class that no
//   folder holds, or a dotted name, gives null and a pending
//   java.lang.NoClassDefFoundError whose message is the name. java/lang/String,
//   java/lang/Object and a few other java/lang classes are built in.
//   Strings: NewString takes UTF-16 units as they are; String(byte[])
//   decodes the bytes with the default charset (see charset below);
//   GetStringUTFChars gives modified UTF-8.
//
// OPTIONS
//   JNI_CreateJavaVM takes JNI_VERSION_1_2, 1_4, 1_6 and 1_8. Options that a
//   HotSpot VM does not know fail the creation (JNI_ERR) unless
//   ignoreUnrecognized is true and they start with "-X" or "_". Known:
//   -D<name>[=value]; -Xmx -Xms -Xmn -Xss<size>, -Xint -Xmixed -Xcomp -Xbatch
//   -Xrs -Xnoclassgc -Xdebug -Xdiag -Xfuture -Xnoagent -Xcheck:jni -Xlog[:...]
//   -Xloggc:<file> -Xverify[:...] -Xshare:<mode> -Xbootclasspath/a:<path>,
//   -XX:+Name -XX:-Name -XX:Name=value; -ea -da -esa -dsa and the long forms
//   (with :<package or class>); -verbose[:class|gc|jni|module]; exit, abort,
//   vfprintf; --add-opens= --add-exports= --add-reads= --add-modules=
//   --module-path= --upgrade-module-path= --patch-module= --limit-modules=
//   --enable-native-access= with a value, --enable-preview (their two-token
//   forms, -server, -client, -cp, -jar and -splash: are the java command's,
//   and refused). Controls, as system properties (which a real VM accepts too):
//     -Dpellworth.double.create=fail   JNI_CreateJavaVM returns JNI_ERR
//     -Dpellworth.double.detach=fail   DetachCurrentThread returns JNI_ERR
//     -Dpellworth.double.strings=N     only N strings (NewString and
//                                      String(byte[]) together) are made;
//                                      later ones give null with a pending
//                                      java.lang.OutOfMemoryError
//     -Dpellworth.double.charset=utf8  String(byte[]) decodes UTF-8, the
//                                      default charset from Java 18 on
//     -Dpellworth.double.charset=ansi  it decodes the ANSI code page, as up
//                                      to Java 17 (the default)
//     -Dpellworth.double.utfchars=fail GetStringUTFChars gives null with a
//                                      pending java.lang.OutOfMemoryError
//     -Dpellworth.double.say=<text>    once the options are taken, the VM
//                                      writes <text> and LF (one line each,
//                                      in the options' order)
//     -Dpellworth.double.status=N      after those lines, JNI_CreateJavaVM
//                                      returns N
//     -Dpellworth.double.exit=S        after them, the VM ends the process
//                                      with S as HotSpot does: it calls the
//                                      exit hook, and ExitProcess(S) when
//                                      that returns or there is none
//     -Dpellworth.double.initerror=<text>  HotSpot's end of a failed
//                                      initialization (a heap it cannot
//                                      reserve): "Error occurred during
//                                      initialization of VM", LF, <text>, LF;
//                                      the abort hook; ExitProcess(1)
//     -Dpellworth.double.create=hang   JNI_CreateJavaVM never returns (a
//                                      debugger agent waiting for its
//                                      debugger)
//     -Dpellworth.double.out=<text>    before the lines, <text> and CR LF
//                                      on the standard output, beside any
//                                      hook (as a debugger agent writes
//                                      "Listening for transport ...")
//   What the VM writes goes, as in HotSpot, through the vfprintf hook when
//   one was given by an option before, else to the error output. HotSpot's
//   own words for an option it does not know: "Unrecognized option: <text>"
//   and JNI_ERR; for an -XX option that Java 17 no longer has (PermSize,
//   MaxPermSize, UseConcMarkSweepGC) "Unrecognized VM option '<name>'" and
//   JNI_EINVAL.
//   A VM that was created answers System.getProperty for java.version
//   ("17.0.9", or "18.0.2" with charset=utf8), java.specification.version
//   ("17", or "18") and java.vm.name ("Pellworth Double VM"), and null for
//   any other name.
//   An exception is described into a string as HotSpot's are: a
//   java.io.StringWriter, a PrintWriter onto it, Throwable.printStackTrace
//   (PrintWriter) writes "<class>[: <message>]" and CR LF (the double's
//   exceptions have no frames), StringWriter.toString() gives it back;
//   Throwable.toString() and getMessage() (null without a message) too, and
//   IsInstanceOf knows an exception's own class.
//   An unknown pellworth.double property is recorded as a fault.
//
// ENVIRONMENT
//   PELLWORTH_DOUBLE_LOG=<file>   append the events below to <file>
//   PELLWORTH_DOUBLE_BENCHMARK=1  JNI_CreateJavaVM calls ExitProcess(0) as
//                                 soon as it is entered
//
// EVENTS: one line each, the event's name first. In texts, every byte
// outside printable ASCII and every backslash is written as \xNN; in
// key=value fields, the space too. <text> runs to the end of the line.
//   loaded variant=<name> path=<its own path>   DLL_PROCESS_ATTACH
//                                     (with_helper adds helper=<its answer>)
//   getdefaultinitargs version=0x........
//   create version=0x........ ignoreUnrecognized=0|1 options=N
//   option <i> <text> extraInfo=null|0x........   one per option, in order
//   created                           JNI_CreateJavaVM returns JNI_OK
//   vfprintf <text>                   what the VM wrote through the vfprintf
//                                     hook (once for each call)
//   exithook status=S / aborthook     the VM calls that hook
//   hang                              JNI_CreateJavaVM will not return
//   property <name>                   System.getProperty
//   refused <reason>                  it returns an error
//   findclass <name>                  every FindClass, in modified UTF-8
//   throw <class> <message>           the double raised an exception
//   launch application=<name>         Application.launch entered; the
//                                     main events of that class follow
//   main class=<name> args=N|null locals=N   main entered; locals is the
//                                     number of live local references
//   arg <i> <text>                    each element, in the ANSI code page
//   argunits <i> <hex>...             each element as its UTF-16 units, four
//                                     hexadecimal digits each, space-separated
//   nullarg <i>                       an element that is null
//   splash visible=0|1                at main's entry: whether this process
//                                     has a visible top-level window of
//                                     class "SplashScreenWindow"
//   windows count=N classes=<names>   then: how many windows this process
//                                     has, top-level (visible or not) and
//                                     message-only, and their classes
//                                     (comma-separated)
//   window shown                      the window step's frame is up
//   splash visible=0|1 ms=T           the watchsplash step: whether the
//                                     splash was still up after T ms
//   wrote out|err <text>              what the double wrote to its standard
//                                     output or error output
//   thread started ms=N / thread ended
//   thread threw <class>              a thread's uncaught exception
//   exit status=S / halt status=S     System.exit / Runtime.halt: the
//                                     process ends right after
//   returned                          main ended without an exception
//   exception described <class> <message>   ExceptionDescribe (also
//                                     printed to the error output)
//   exception cleared <class>         ExceptionClear
//   detach result=0|-1                DetachCurrentThread
//   destroy splash=0|1                DestroyJavaVM entered; splash: whether
//                                     such a window still exists at all
//   destroyed                         after the program's threads ended
//   fault <description>               a misuse: a JNIEnv call on a thread
//                                     that is not attached, or while an
//                                     exception is pending (except those
//                                     that JNI allows then), a deleted or
//                                     foreign reference, a slot that the
//                                     double does not implement, string
//                                     characters never released...
//   unloaded                          the DLL was freed (FreeLibrary); a
//                                     VM library must never be
//   Nothing else is written anywhere but to the standard output (prints,
//   echoes) and the error output.
#include "double_state.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef PELLWORTH_DOUBLE_WITH_HELPER
extern "C" __declspec(dllimport) const char* pellworthDoubleHelper();
#endif

namespace jvm_double {

VmState vm;

namespace {

bool startsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool isSupportedVersion(jint version) {
  return version == JNI_VERSION_1_2 || version == JNI_VERSION_1_4 ||
         version == JNI_VERSION_1_6 || version == JNI_VERSION_1_8;
}

jint failCreation(jint status, const std::string& reason) {
  logEvent("refused " + reason);
  return status;
}

std::vector<std::wstring> splitClassPath(const std::string& value) {
  std::vector<std::wstring> folders;
  size_t start = 0;
  for (;;) {
    size_t end = value.find(';', start);
    std::string entry = value.substr(start, end == std::string::npos ? end : end - start);
    if (entry.empty())
      entry = ".";
    if (entry.back() != '\\' && entry.back() != '/')
      entry += '\\';
    std::vector<jbyte> bytes(entry.begin(), entry.end());
    folders.push_back(decodeAnsi(bytes));
    if (end == std::string::npos)
      return folders;
    start = end + 1;
  }
}

// What the controls ask of the creation once its options are taken.
struct Creation {
  bool fail = false;
  bool hang = false;
  bool hasStatus = false;
  jint status = JNI_OK;
  bool exits = false;
  int exitStatus = 0;
  std::vector<std::string> lines;
  std::vector<std::string> printed;
  std::string initError;
  bool hasInitError = false;
};

// The hooks that the options gave, as HotSpot keeps them.
typedef jint(JNICALL* VfprintfHook)(FILE* stream, const char* format, va_list arguments);
typedef void(JNICALL* ExitHook)(jint status);
typedef void(JNICALL* AbortHook)();
VfprintfHook vfprintfHook = nullptr;
ExitHook exitHook = nullptr;
AbortHook abortHook = nullptr;

// jio_fprintf: through the vfprintf hook when there is one, else to the
// error output.
void vmPrint(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  if (vfprintfHook) {
    va_list copy;
    va_copy(copy, arguments);
    char text[2048];
    std::vsnprintf(text, sizeof(text), format, copy);
    va_end(copy);
    logEvent(std::string("vfprintf ") + escape(text));
    vfprintfHook(stderr, format, arguments);
  } else {
    char text[2048];
    std::vsnprintf(text, sizeof(text), format, arguments);
    writeErrorOutput(text);
  }
  va_end(arguments);
}

// An -XX option that this VM, as Java 17, no longer has; its name.
bool isRemovedAdvancedOption(const char* option, std::string* name) {
  static const char* const kRemoved[] = {"PermSize", "MaxPermSize", "UseConcMarkSweepGC",
                                         nullptr};
  if (!startsWith(option, "-XX:"))
    return false;
  const char* rest = option + 4;
  if (*rest == '+' || *rest == '-')
    ++rest;
  const char* equals = std::strchr(rest, '=');
  std::string flag(rest, equals ? static_cast<size_t>(equals - rest) : std::strlen(rest));
  for (const char* const* removed = kRemoved; *removed; ++removed) {
    if (flag == *removed) {
      *name = option + 4 + (option[4] == '+' || option[4] == '-' ? 1 : 0);
      return true;
    }
  }
  return false;
}

// The hook options: the name, the function in extraInfo.
bool takeHook(const JavaVMOption& option) {
  const char* text = option.optionString;
  if (std::strcmp(text, "vfprintf") == 0)
    vfprintfHook = reinterpret_cast<VfprintfHook>(option.extraInfo);
  else if (std::strcmp(text, "exit") == 0)
    exitHook = reinterpret_cast<ExitHook>(option.extraInfo);
  else if (std::strcmp(text, "abort") == 0)
    abortHook = reinterpret_cast<AbortHook>(option.extraInfo);
  else
    return false;
  return true;
}

// The modules of module path entries (each ending in '\'): a jar is one, a
// folder holds them, as jars and as exploded module folders.
std::vector<std::wstring> listModules(const std::vector<std::wstring>& entries) {
  std::vector<std::wstring> modules;
  for (const std::wstring& entry : entries) {
    std::wstring path = entry.substr(0, entry.size() - 1);
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
      continue;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      modules.push_back(entry);
      continue;
    }
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((entry + L"*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
      continue;
    do {
      std::wstring name = data.cFileName;
      if (name != L"." && name != L"..")
        modules.push_back(entry + name + L"\\");
    } while (FindNextFileW(search, &data));
    FindClose(search);
  }
  return modules;
}

// The pellworth.double.* controls; false for one that does not exist.
bool applyControl(const std::string& property, Creation* creation) {
  const std::string prefix = "pellworth.double.";
  std::string name = property.substr(prefix.size());
  if (name == "create=fail") {
    creation->fail = true;
  } else if (name == "create=hang") {
    creation->hang = true;
  } else if (startsWith(name.c_str(), "out=")) {
    creation->printed.push_back(name.substr(4));
  } else if (startsWith(name.c_str(), "say=")) {
    creation->lines.push_back(name.substr(4));
  } else if (startsWith(name.c_str(), "status=") && name.size() > 7) {
    creation->hasStatus = true;
    creation->status = std::strtol(name.c_str() + 7, nullptr, 10);
  } else if (startsWith(name.c_str(), "exit=") && name.size() > 5) {
    creation->exits = true;
    creation->exitStatus = static_cast<int>(std::strtol(name.c_str() + 5, nullptr, 10));
  } else if (startsWith(name.c_str(), "initerror=")) {
    creation->hasInitError = true;
    creation->initError = name.substr(10);
  } else if (name == "detach=fail") {
    vm.failDetach = true;
  } else if (name == "charset=utf8" || name == "charset=ansi") {
    vm.utf8DefaultCharset = name == "charset=utf8";
  } else if (name == "utfchars=fail") {
    vm.failUtfChars = true;
  } else if (startsWith(name.c_str(), "strings=") && name.size() > 8) {
    vm.stringBudget = std::strtol(name.c_str() + 8, nullptr, 10);
  } else {
    return false;
  }
  return true;
}

[[maybe_unused]] jint createVm(JavaVM** vmOut, void** envOut, JavaVMInitArgs* arguments) {
  if (!vmOut || !envOut || !arguments) {
    logFault("JNI_CreateJavaVM got a null pointer");
    return JNI_EINVAL;
  }
  logEvent("create version=" + hex32(static_cast<unsigned long>(arguments->version)) +
           " ignoreUnrecognized=" + (arguments->ignoreUnrecognized ? "1" : "0") +
           " options=" + std::to_string(arguments->nOptions));
  for (jint i = 0; i < arguments->nOptions && arguments->options; ++i) {
    const JavaVMOption& option = arguments->options[i];
    logEvent("option " + std::to_string(i) + " " +
             (option.optionString ? escape(option.optionString) : std::string("\\x00")) +
             " extraInfo=" +
             (option.extraInfo ? hex32(reinterpret_cast<UINT_PTR>(option.extraInfo)) : "null"));
  }
  // A real VM clears both on every failure.
  *vmOut = nullptr;
  *envOut = nullptr;
  if (vm.created)
    return failCreation(JNI_EEXIST, "a VM exists already in this process");
  if (!isSupportedVersion(arguments->version))
    return failCreation(JNI_EVERSION, "unsupported version");
  if (arguments->nOptions > 0 && !arguments->options)
    return failCreation(JNI_EINVAL, "no option array");

  std::string classPath = ".";
  Creation creation;
  std::string modulePath;
  bool moduleRooted = false;
  // In order, as HotSpot takes them: a hook counts from its option on.
  for (jint i = 0; i < arguments->nOptions; ++i) {
    const char* text = arguments->options[i].optionString;
    if (!text)
      return failCreation(JNI_EINVAL, "option " + std::to_string(i) + " is null");
    if (takeHook(arguments->options[i]))
      continue;
    std::string removed;
    if (isRemovedAdvancedOption(text, &removed)) {
      vmPrint("Unrecognized VM option '%s'\n", removed.c_str());
      return failCreation(JNI_EINVAL, "unrecognized option " + escape(text));
    }
    if (!isRecognizedOption(text)) {
      if (arguments->ignoreUnrecognized && (startsWith(text, "-X") || startsWith(text, "_")))
        continue;
      vmPrint("Unrecognized option: %s\n", text);
      return failCreation(JNI_ERR, "unrecognized option " + escape(text));
    }
    if (startsWith(text, "-Djava.class.path="))
      classPath = text + std::strlen("-Djava.class.path=");
    else if (startsWith(text, "--module-path="))
      modulePath = text + std::strlen("--module-path=");
    else if (startsWith(text, "--add-modules=") || startsWith(text, "-Djdk.module.main="))
      moduleRooted = true;
    else if (startsWith(text, "-Dpellworth.double.") && !applyControl(text + 2, &creation))
      logFault("unknown control " + escape(text));
  }
  for (const std::string& text : creation.printed)
    writeStandardOutput(text + "\r\n");
  for (const std::string& line : creation.lines)
    vmPrint("%s\n", line.c_str());
  if (creation.hasInitError) {
    // vm_exit_during_initialization: the words, the abort hook, the end.
    vmPrint("Error occurred during initialization of VM\n");
    vmPrint("%s", creation.initError.c_str());
    vmPrint("\n");
    logEvent("aborthook");
    if (abortHook)
      abortHook();
    logEvent("exit status=1");
    ExitProcess(1);
  }
  if (creation.exits) {
    logEvent("exithook status=" + std::to_string(creation.exitStatus));
    if (exitHook)
      exitHook(creation.exitStatus);
    logEvent("exit status=" + std::to_string(creation.exitStatus));
    ExitProcess(static_cast<UINT>(creation.exitStatus));
  }
  if (creation.hang) {
    logEvent("hang");
    for (;;)
      Sleep(INFINITE);
  }
  if (creation.fail)
    return failCreation(JNI_ERR, "pellworth.double.create=fail");
  if (creation.hasStatus)
    return failCreation(creation.status, "pellworth.double.status=" +
                                             std::to_string(creation.status));

  vm.classPath = splitClassPath(classPath);
  if (moduleRooted && !modulePath.empty())
    vm.modules = listModules(splitClassPath(modulePath));
  vm.created = true;
  vm.attached = true;
  vm.mainThreadId = GetCurrentThreadId();
  *vmOut = theVm();
  *envOut = theEnv();
  logEvent("created");
  return JNI_OK;
}

jint JNICALL destroyJavaVm(JavaVM*) {
  if (!vm.created || vm.destroyed) {
    logFault("DestroyJavaVM called without a VM");
    return JNI_ERR;
  }
  logEvent(std::string("destroy splash=") + (splashWindowPresent(false) ? "1" : "0"));
  if (!vm.utfChars.empty())
    logFault("string characters from GetStringUTFChars never released");
  // As in a real VM: the program's non-daemon threads end first.
  for (HANDLE thread : vm.programThreads) {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
  vm.programThreads.clear();
  vm.destroyed = true;
  vm.attached = false;
  endLocalRefs();
  logEvent("destroyed");
  return JNI_OK;
}

jint JNICALL attachCurrentThread(JavaVM*, void**, void*) {
  logFault("unimplemented AttachCurrentThread");
  return JNI_ERR;
}

jint JNICALL attachCurrentThreadAsDaemon(JavaVM*, void**, void*) {
  logFault("unimplemented AttachCurrentThreadAsDaemon");
  return JNI_ERR;
}

jint JNICALL detachCurrentThread(JavaVM*) {
  if (!vm.created || vm.destroyed) {
    logFault("DetachCurrentThread called without a VM");
    return JNI_ERR;
  }
  if (vm.failDetach) {
    logEvent("detach result=-1");
    return JNI_ERR;
  }
  if (vm.attached && GetCurrentThreadId() == vm.mainThreadId) {
    if (pendingException())
      logFault("DetachCurrentThread called with an exception pending");
    vm.attached = false;
    endLocalRefs();
  }
  // A thread that is not attached detaches without error, as in HotSpot.
  logEvent("detach result=0");
  return JNI_OK;
}

jint JNICALL getEnv(JavaVM*, void** envOut, jint version) {
  if (!envOut)
    return JNI_EINVAL;
  *envOut = nullptr;
  if (!vm.created || vm.destroyed || !vm.attached || GetCurrentThreadId() != vm.mainThreadId)
    return JNI_EDETACHED;
  if (!isSupportedVersion(version))
    return JNI_EVERSION;
  *envOut = theEnv();
  return JNI_OK;
}

}  // namespace

JavaVM* theVm() {
  static JNIInvokeInterface_ table = {nullptr,           nullptr,      nullptr,
                                      destroyJavaVm,     attachCurrentThread,
                                      detachCurrentThread, getEnv,
                                      attachCurrentThreadAsDaemon};
  static JavaVM_ instance = {&table};
  return &instance;
}

}  // namespace jvm_double

extern "C" {

#ifndef PELLWORTH_DOUBLE_NO_CREATE
JNIEXPORT jint JNICALL JNI_CreateJavaVM(JavaVM** vm, void** env, void* arguments) {
  char benchmark[4];
  if (GetEnvironmentVariableA("PELLWORTH_DOUBLE_BENCHMARK", benchmark, sizeof(benchmark)) == 1 &&
      benchmark[0] == '1')
    ExitProcess(0);
  return jvm_double::createVm(vm, env, static_cast<JavaVMInitArgs*>(arguments));
}
#endif

#ifndef PELLWORTH_DOUBLE_NO_DEFAULT_ARGS
JNIEXPORT jint JNICALL JNI_GetDefaultJavaVMInitArgs(void* arguments) {
  jint version = arguments ? static_cast<JavaVMInitArgs*>(arguments)->version : 0;
  jvm_double::logEvent("getdefaultinitargs version=" +
                       jvm_double::hex32(static_cast<unsigned long>(version)));
  return jvm_double::isSupportedVersion(version) ? JNI_OK : JNI_EVERSION;
}
#endif

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    jvm_double::openLog();
    std::string line = "loaded variant=" PELLWORTH_DOUBLE_VARIANT;
    char path[MAX_PATH * 2] = {};
    DWORD length = GetModuleFileNameA(instance, path, sizeof(path));
    line += " path=" + jvm_double::escape(std::string(path, length < sizeof(path) ? length : 0), true);
#ifdef PELLWORTH_DOUBLE_WITH_HELPER
    line += std::string(" helper=") + jvm_double::escape(pellworthDoubleHelper(), true);
#endif
    jvm_double::logEvent(line);
  } else if (reason == DLL_PROCESS_DETACH && !reserved) {
    // A null lpReserved means FreeLibrary, not the end of the process.
    jvm_double::logEvent("unloaded");
  }
  return TRUE;
}

}  // extern "C"
