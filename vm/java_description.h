#ifndef PELLWORTH_VM_JAVA_DESCRIPTION_H_
#define PELLWORTH_VM_JAVA_DESCRIPTION_H_

#include <jni.h>

#include "base/ansi_string.h"
#include "common/launch_failure.h"

// The VM's text of a java.lang.String in (modified) UTF-8; empty for null or
// when memory ran short.
AnsiString javaStringText(JNIEnv* env, jstring string);

// System.getProperty(name) in (modified) UTF-8; empty when it is not set or
// cannot be read. Nothing is pending afterwards.
AnsiString javaSystemProperty(JNIEnv* env, const char* name);

// thrown.toString(): the one line that names the error and its message.
AnsiString javaThrowableLine(JNIEnv* env, jthrowable thrown);

// Ends the launch on the exception pending in `env`: the VM describes it on
// its error output as before, and the failure, silent, carries the same
// description as Java's handler of uncaught exceptions prints it for the main
// thread, for a launcher that has no error output to show it itself. Nothing
// is pending afterwards.
LaunchFailure javaFailure(JNIEnv* env);

#endif  // PELLWORTH_VM_JAVA_DESCRIPTION_H_
