#include "vm/java_description.h"

namespace {

// As the java command's thread is named, which is the one that runs main.
const char kUncaughtLead[] = "Exception in thread \"main\" ";

jmethodID methodOf(JNIEnv* env, const char* className, jclass* found, const char* name,
                   const char* signature) {
  *found = env->FindClass(className);
  return *found ? env->GetMethodID(*found, name, signature) : nullptr;
}

// printStackTrace's text, into a StringWriter as onto System.err.
AnsiString stackTraceText(JNIEnv* env, jthrowable thrown) {
  jclass writerClass = nullptr;
  jclass printerClass = nullptr;
  jclass throwableClass = nullptr;
  jmethodID newWriter = methodOf(env, "java/io/StringWriter", &writerClass, "<init>", "()V");
  jmethodID newPrinter =
      methodOf(env, "java/io/PrintWriter", &printerClass, "<init>", "(Ljava/io/Writer;)V");
  jmethodID print = methodOf(env, "java/lang/Throwable", &throwableClass, "printStackTrace",
                             "(Ljava/io/PrintWriter;)V");
  if (!newWriter || !newPrinter || !print)
    return AnsiString();
  jobject writer = env->NewObject(writerClass, newWriter);
  jobject printer = writer ? env->NewObject(printerClass, newPrinter, writer) : nullptr;
  if (!printer)
    return AnsiString();
  // A PrintWriter without autoflush still writes through to a StringWriter.
  env->CallVoidMethod(thrown, print, printer);
  if (env->ExceptionCheck())
    return AnsiString();
  jmethodID toString = env->GetMethodID(writerClass, "toString", "()Ljava/lang/String;");
  jstring text = toString ? static_cast<jstring>(env->CallObjectMethod(writer, toString)) : nullptr;
  return javaStringText(env, text);
}

}  // namespace

AnsiString javaStringText(JNIEnv* env, jstring string) {
  AnsiString text;
  if (!string)
    return text;
  const char* chars = env->GetStringUTFChars(string, nullptr);
  if (!chars)
    return text;
  text.assign(chars, env->GetStringUTFLength(string));
  env->ReleaseStringUTFChars(string, chars);
  return text;
}

AnsiString javaSystemProperty(JNIEnv* env, const char* name) {
  AnsiString value;
  jclass system = env->FindClass("java/lang/System");
  jmethodID getProperty =
      system ? env->GetStaticMethodID(system, "getProperty",
                                      "(Ljava/lang/String;)Ljava/lang/String;")
             : nullptr;
  jstring key = getProperty ? env->NewStringUTF(name) : nullptr;
  jstring found =
      key ? static_cast<jstring>(env->CallStaticObjectMethod(system, getProperty, key)) : nullptr;
  value = javaStringText(env, found);
  env->ExceptionClear();
  // The references go with the thread's frame: the launch's thread leaves the
  // VM after main, the probe's destroys it.
  return value;
}

AnsiString javaThrowableLine(JNIEnv* env, jthrowable thrown) {
  jclass throwableClass = nullptr;
  jmethodID toString =
      methodOf(env, "java/lang/Throwable", &throwableClass, "toString", "()Ljava/lang/String;");
  AnsiString line;
  if (toString)
    line = javaStringText(env, static_cast<jstring>(env->CallObjectMethod(thrown, toString)));
  env->ExceptionClear();
  return line;
}

LaunchFailure javaFailure(JNIEnv* env) {
  jthrowable thrown = env->ExceptionOccurred();
  if (!thrown)
    return LaunchFailure::silent();
  env->ExceptionClear();
  AnsiString trace = stackTraceText(env, thrown);
  // What fails here fails quietly: the VM still describes the exception.
  env->ExceptionClear();
  // All of it or nothing: a box without its lead would misname the error.
  AnsiString description;
  if (trace.empty() || !description.assign(kUncaughtLead) ||
      !description.append(trace.c_str(), trace.length()))
    description.clear();
  env->Throw(thrown);
  env->ExceptionDescribe();
  return LaunchFailure::describedByJava(static_cast<AnsiString&&>(description));
}
