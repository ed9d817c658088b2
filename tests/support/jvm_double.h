#ifndef PELLWORTH_TESTS_SUPPORT_JVM_DOUBLE_H_
#define PELLWORTH_TESTS_SUPPORT_JVM_DOUBLE_H_

#include <string>
#include <utility>
#include <vector>

// The jvm.dll test double (tests/vm/jvm_double/jvm_double.cpp describes its
// protocol). A test target that uses it depends on the CMake target
// jvm_doubles.

enum class JvmDoubleVariant {
  kStandard,       // both invocation exports
  kNoCreate,       // no JNI_CreateJavaVM
  kNoDefaultArgs,  // no JNI_GetDefaultJavaVMInitArgs
  kWithHelper,     // imports pellworth_double_helper.dll
};

// Windows path of the built jvm.dll of a variant.
std::string jvmDoublePath(JvmDoubleVariant variant);
// Windows path of the helper DLL that kWithHelper imports.
std::string jvmDoubleHelperPath();
extern const char kJvmDoubleHelperName[];
// Windows path of a planted DLL of that file name ("pellworth_double_helper.dll",
// whose answer is "planted", or "uxtheme.dll"): once loaded, it appends its
// path to the file that PELLWORTH_PLANTED_LOG names.
std::string plantedDllPath(const std::string& fileName);

// Lays out a runtime home in `home` (ending in a backslash): bin\java.dll (an
// empty marker) and bin\<vmFolder>\jvm.dll; kWithHelper's helper goes into
// bin\ only. Returns the path of the jvm.dll.
std::string installJvmDouble(const std::string& home, JvmDoubleVariant variant,
                             const std::string& vmFolder = "client");

// Writes the class file that describes a class to the double, e.g.
// writeDoubleClass(folder, "app/tools/Main", "main throws").
void writeDoubleClass(const std::string& classFolder, const std::string& slashedName,
                      const std::string& description);

// The same description inside a real class file of that name: a public class
// extending java/lang/Object (or the C of "nomain extends C"), for Java 8 (version 52), with a static
// main(String[]) exactly when the description begins with "main". The double
// reads the description; pellworth-check reads the class file.
std::string doubleClassFile(const std::string& slashedName, const std::string& description);
void writeDoubleClassFile(const std::string& classFolder, const std::string& slashedName,
                          const std::string& description);

// A jar of such class files, {slashed name, description} each, its entries
// stored (the double reads no deflated ones; pellworth-check reads both).
std::string doubleJar(const std::vector<std::pair<std::string, std::string>>& classes);

#endif  // PELLWORTH_TESTS_SUPPORT_JVM_DOUBLE_H_
