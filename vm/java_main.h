#ifndef PELLWORTH_VM_JAVA_MAIN_H_
#define PELLWORTH_VM_JAVA_MAIN_H_

#include <jni.h>

#include "base/ansi_string.h"
#include "launcher/launch_context.h"
#include "base/string_list.h"

// A java.lang.String of the characters that the ANSI bytes stand for in the
// system's code page (NewString); null on failure, a Java exception then
// pending when the VM could not make the string.
jstring newJavaString(const LaunchContext& context, const AnsiString& text);

// A String[] of the list, in order; an empty list gives an empty array.
jobjectArray newJavaStringArray(const LaunchContext& context, const StringList& list);

// Finds mainClass, calls its main with `arguments`, detaches the thread.
bool invokeMainClass(LaunchContext& context);

// DestroyJavaVM when javaVm is set; waits for the last non-daemon thread.
void destroyVm(LaunchContext& context);

#endif  // PELLWORTH_VM_JAVA_MAIN_H_
