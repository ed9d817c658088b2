#ifndef PELLWORTH_COMMON_MESSAGES_H_
#define PELLWORTH_COMMON_MESSAGES_H_

// Every text that the launcher shows, in one place. Formats take at most one
// %s (an ANSI string) and one %d (a signed 32-bit value), for wvsprintfA.

// The download page that ends the "JRE not found" message is a resource of
// the exe (common/download_page.h).
#include "common/download_page.h"

// The message's text before the address.
#define PELLWORTH_JRE_NOT_FOUND_LEAD \
  "Java Runtime Environment (JRE) not found. Please download and install JRE (%s) from: \n"

namespace messages {

constexpr char kJreNotFoundLead[] = PELLWORTH_JRE_NOT_FOUND_LEAD;

// kComInitialize and kModuleInitialize: start-up (no owner).
constexpr char kComErrorFormat[] = "COM error: %s (errno = %d).\n";
constexpr char kComInitializeFailed[] = "failed to initialize";
constexpr char kModuleInitializeFailed[] = "failed to initialize module";

// "Windows exception" format: kModulePath, kCreateJavaVmMissing and
// kDefaultInitArgsMissing.
constexpr char kWindowsExceptionFormat[] = "Windows exception: %s (errno = %d).\n";
constexpr char kModulePathFailed[] = "failed to get the module path";

// kClassPathMissing and kMainClassMissing: shown unformatted.
constexpr char kClassPathMissing[] = "Java Class Path was not specified in INI file.";
constexpr char kMainClassMissing[] = "Main class was not specified in INI file.";

// kJreNotFound: %s is the version requirement phrase; the exe's download
// page follows the lead. The whole format as the default build has it:
constexpr char kJreNotFoundFormat[] = PELLWORTH_JRE_NOT_FOUND_LEAD PELLWORTH_DEFAULT_DOWNLOAD_PAGE;
// kJvmNotFound: %s is the runtime folder with its final backslash.
constexpr char kJvmNotFoundFormat[] =
    "Java Virtual Machine (JVM) not found in JRE directory %s. Please reinstall JRE.";

// kVmLibraryLoad to kCreateJavaVmFailed: loading the VM library and creating
// the VM.
constexpr char kVmLibraryLoadFailedFormat[] = "Failed to load Java VM library: %s (errno = %d).\n";
constexpr char kCreateJavaVmMissing[] = "cannot find CreateJavaVM JNI";
constexpr char kGetDefaultInitArgsMissing[] = "cannot find GetDefaultJavaVMInitArgs JNI";
constexpr char kJniExceptionFormat[] = "JNI exception: %s.\n";
constexpr char kCreateJavaVmFailed[] = "failed to create the Java VM";

// kMainClassString to kMainMethodMissing: running the main class.
constexpr char kMainClassStringFailedFormat[] = "Failed to load Main Class: %s.\n";
constexpr char kMainClassNotFoundFormat[] = "Could not find the main class %s.\n";
constexpr char kMainMethodMissing[] = "No main method found in specified class.\n";

}  // namespace messages

// The messages by number, as a failure names them. What each one takes
// besides its format is fixed by the catalogue (messageFormatOf).
enum class Message : unsigned char {
  kComInitialize = 1,     // code: the HRESULT
  kModuleInitialize,      // code: the HRESULT
  kModulePath,            // code: the error
  kClassPathMissing,
  kMainClassMissing,
  kJreNotFound,           // text: the requirement phrase
  kJvmNotFound,           // text: the runtime folder
  kVmLibraryLoad,         // text: the library's path; code: the error
  kCreateJavaVmMissing,   // code: the error
  kDefaultInitArgsMissing,  // code: the error
  kCreateJavaVmFailed,
  kMainClassString,       // text: the main class
  kMainClassNotFound,     // text: the main class as the VM names it
  kMainMethodMissing,
};
const int kMessageCount = static_cast<int>(Message::kMainMethodMissing);

// How a message is made: `format` null means `fixedText` is shown as it is;
// otherwise `fixedText`, or when it is null the failure's own text, is the
// %s, and the failure's code the %d where the format has one.
struct MessageFormat {
  const char* format;
  const char* fixedText;
};
const MessageFormat& messageFormatOf(Message message);

#endif  // PELLWORTH_COMMON_MESSAGES_H_
