#ifndef PELLWORTH_VM_JAVA_MAIN_H_
#define PELLWORTH_VM_JAVA_MAIN_H_

#include <jni.h>

#include "base/ansi_string.h"
#include "base/string_list.h"
#include "common/launch_failure.h"

// A java.lang.String of the characters that the ANSI bytes stand for in the
// system's code page (NewString); null on failure, a Java exception then
// pending when the VM could not make the string.
jstring newJavaString(JNIEnv* env, const AnsiString& text);

// A String[] of the list, in order; an empty list gives an empty array.
jobjectArray newJavaStringArray(JNIEnv* env, const StringList& list);

// The class whose subclasses start without a main of their own, slashed.
extern const char kJavaFxApplicationClass[];

// Finds `mainClass` (with slashes), calls its main with `arguments` (for a
// subclass of javafx.application.Application without main, as the java
// command does, Application.launch with the class and `arguments`; for a
// class without static main(String[]), the other main that the VM's Java
// launches, with `preview` for --enable-preview among the VM options), and
// detaches the thread from `vm`. kMainClassString, kMainClassNotFound (with
// Java's cause when the class was there but refused) or kMainMethodMissing,
// or silent where the VM has described a pending exception on its error
// output (one that ended main among them; the failure carries Java's
// description) or the thread could not leave the VM.
LaunchFailure invokeMainClass(JavaVM* vm, JNIEnv* env, const AnsiString& mainClass,
                              const StringList& arguments, bool preview);

// kMainClassNotFound, for a main class that the VM does not find; `name` as the VM
// names it, in (modified) UTF-8, borrowed.
LaunchFailure mainClassNotFound(const char* name);

// DestroyJavaVM when `vm` is set; waits for the last non-daemon thread.
void destroyVm(JavaVM* vm);

#endif  // PELLWORTH_VM_JAVA_MAIN_H_
