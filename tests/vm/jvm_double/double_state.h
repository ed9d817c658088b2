#ifndef PELLWORTH_TESTS_VM_JVM_DOUBLE_DOUBLE_STATE_H_
#define PELLWORTH_TESTS_VM_JVM_DOUBLE_DOUBLE_STATE_H_

// What the parts of the jvm.dll double share. The protocol that tests rely on
// is described at the top of jvm_double.cpp.

#include <windows.h>

// The double exports the invocation entry points itself.
#define _JNI_IMPLEMENTATION_
#include <jni.h>

#include <string>
#include <vector>

namespace jvm_double {

// ---- The event log (double_log.cpp) ----------------------------------------

// Reads PELLWORTH_DOUBLE_LOG; called once when the DLL is attached.
void openLog();
// Appends one line (a newline is added) when a log file is named.
void logEvent(const std::string& line);
void logFault(const std::string& description);
// Bytes outside printable ASCII, and the backslash, as \xNN; with
// `inField`, the space too, so that a value never holds one.
std::string escape(const std::string& bytes, bool inField = false);
std::string hex32(unsigned long value);
// Writes to the VM's error output, as a real VM's ExceptionDescribe does,
// and logs what it wrote ("wrote err").
void writeErrorOutput(const std::string& text);
// System.out.print: the process's standard output ("wrote out").
void writeStandardOutput(const std::string& text);
// One line of System.in, without its line end; false at the end of the input.
bool readStandardInputLine(std::string* line);
// The windows of this process of any kind: top-level ones, visible or not,
// and message-only ones; `classes` their class names, comma-separated.
int windowCount(std::string* classes);
// Whether this process has a top-level window of class "SplashScreenWindow"
// (only visible ones when `visibleOnly`).
bool splashWindowPresent(bool visibleOnly);

// ---- Options (vm_options.cpp) ----------------------------------------------

// Whether a HotSpot VM created with ignoreUnrecognized false accepts it.
bool isRecognizedOption(const char* option);

// ---- Java objects (java_objects.cpp) ----------------------------------------

// kWriter: a java.io.StringWriter (its text in `chars`); kPrinter: a
// java.io.PrintWriter onto the writer `target`.
enum class Kind { kClass, kString, kByteArray, kObjectArray, kThrowable, kWriter, kPrinter };

struct Object;

// What a class file on the class path says about the class's main.
struct MainStep {
  enum Action {
    kSleep, kThread, kThrow, kExit, kHalt, kExiterThread, kThrowerThread,
    kPrint, kWarn, kEcho, kWindow, kWatchSplash
  } action;
  unsigned long milliseconds;
  int status;  // kExit, kHalt, kExiterThread: the exit status
  std::string word;  // kPrint, kWarn: what is printed
};

struct Method {
  Object* owner;
  std::string name;
  std::string signature;
  bool isStatic;
};

struct Object {
  Kind kind;
  // kClass: the slashed name; kThrowable: the dotted class name.
  std::string name;
  // kClass.
  bool hasMain = false;
  bool quietNoMain = false;  // GetStaticMethodID gives null with no exception
  std::string superName;     // "" for java/lang/Object
  // javafx/application/Application as the double knows it: a static
  // launch(Class, String[]) that starts the application class given.
  bool isFxApplication = false;
  Method launchMethod{};
  std::vector<MainStep> mainSteps;
  Method mainMethod{};
  // kString.
  std::wstring chars;
  // kByteArray.
  std::vector<jbyte> bytes;
  // kObjectArray.
  Object* elementClass = nullptr;
  std::vector<Object*> elements;
  // kThrowable.
  std::string message;
  // kPrinter.
  Object* target = nullptr;
};

// A JNI reference: each local reference is a handle of its own, so a deleted
// one can be recognised when it is used again.
struct Reference {
  unsigned long magic;
  Object* object;
  bool live;
};

jobject newLocalRef(Object* object);
// The object of a live reference; null for a null one. A deleted or foreign
// handle is recorded as a fault (naming `function`) and gives null.
Object* objectOf(jobject reference, const char* function);
void deleteLocalRef(jobject reference, const char* function);
// Ends every local reference (the thread left the VM).
void endLocalRefs();
int liveLocalRefCount();

// Built-in classes first, then the class path; null with a pending
// NoClassDefFoundError (or ClassFormatError) when there is none.
Object* findClass(const char* name);
Object* stringClass();
extern Method stringFromBytes;
extern Method systemGetProperty;

Object* newString(const std::wstring& chars);
Object* newByteArray(int length);
Object* newObjectArray(int length, Object* elementClass, Object* initial);

// The pending exception.
void raise(const char* dottedClass, const std::string& message);
Object* pendingException();
void clearPendingException();

std::wstring decodeAnsi(const std::vector<jbyte>& bytes);
// What String(byte[]) makes of the bytes with the VM's default charset.
std::wstring decodeWithDefaultCharset(const std::vector<jbyte>& bytes);
std::string encodeAnsi(const std::wstring& chars);
std::string toModifiedUtf8(const std::wstring& chars);
std::wstring fromModifiedUtf8(const std::string& bytes);

// ---- The VM (jvm_double.cpp, jni_functions.cpp) -----------------------------

struct VmState {
  bool created = false;
  bool destroyed = false;
  bool attached = false;
  DWORD mainThreadId = 0;
  std::vector<std::wstring> classPath;  // entries, each ending in '\' (a jar's too)
  // The modules of the module path, in the same form, when a module is
  // rooted (--add-modules= or -Djdk.module.main=); searched after the class path.
  std::vector<std::wstring> modules;
  bool failDetach = false;
  bool failUtfChars = false;
  long stringBudget = -1;  // strings (NewString, String(byte[])) left; -1: no limit
  // String(byte[]) decodes UTF-8 (Java 18 and later) rather than the ANSI
  // code page (Java 17 and earlier).
  bool utf8DefaultCharset = false;
  std::vector<char*> utfChars;  // handed out, not yet released
  std::vector<HANDLE> programThreads;
};

extern VmState vm;

JNIEnv* theEnv();
JavaVM* theVm();
// Checks made on entry to every implemented JNIEnv function: the calling
// thread is attached, and no exception is pending unless `allowedPending`.
void enterEnv(const char* function, bool allowedPending = false);
// Runs a class's main (CallStaticVoidMethod).
void runMain(Object* mainClass, Object* arguments);
// Whether `type` is `super` or a subclass of it.
bool isSubclass(Object* type, Object* super);

}  // namespace jvm_double

#endif  // PELLWORTH_TESTS_VM_JVM_DOUBLE_DOUBLE_STATE_H_
