#include "vm/java_main.h"

#include "base/text_conversion.h"

namespace {

const char kStringClass[] = "java/lang/String";

// The VM's copy of a string's characters goes back to it with the failure
// that shows them.
void releaseUtfChars(void* env, void* string, const char* chars) {
  static_cast<JNIEnv*>(env)->ReleaseStringUTFChars(static_cast<jstring>(string), chars);
}

}  // namespace

jstring newJavaString(JNIEnv* env, const AnsiString& text) {
  // The bytes are decoded here, in the code page they are in, as the java
  // command decodes its own: the VM's default charset is another one from
  // Java 18 on (UTF-8), and -Dfile.encoding may name any.
  Utf16Text chars;
  if (!ansiToUtf16(text.c_str(), text.length(), &chars))
    return nullptr;
  return env->NewString(chars.units.get(), chars.length);
}

jobjectArray newJavaStringArray(JNIEnv* env, const StringList& list) {
  jclass stringClass = env->FindClass(kStringClass);
  if (!stringClass)
    return nullptr;
  jobjectArray array = env->NewObjectArray(list.count(), stringClass, nullptr);
  if (!array)
    return nullptr;
  for (int i = 0; i < list.count(); ++i) {
    jstring element = newJavaString(env, list.at(i));
    if (!element)
      return nullptr;
    env->SetObjectArrayElement(array, i, element);
    env->DeleteLocalRef(element);
  }
  return array;
}

LaunchFailure mainClassNotFound(const char* name) {
  return LaunchFailure::message(Message::kMainClassNotFound, name);
}

namespace {

// The main class and its static main(String[]); a pending exception is
// described on the VM's error output.
LaunchFailure findMainMethod(JNIEnv* env, const AnsiString& mainClassName, jclass* mainClass,
                             jmethodID* main) {
  jstring className = newJavaString(env, mainClassName);
  if (!className)
    return LaunchFailure::message(Message::kMainClassString, mainClassName.c_str());

  const char* name = env->GetStringUTFChars(className, nullptr);
  if (!name) {
    env->ExceptionDescribe();
    return LaunchFailure::silent();
  }
  // Through the invocation interface this is the system class loader, which
  // searches the class path option.
  jclass found = env->FindClass(name);
  if (!found) {
    env->ExceptionDescribe();
    // The message names the class as the VM has it, from the VM's copy,
    // which goes back to the VM when the message has been shown.
    LaunchFailure failure = mainClassNotFound(name);
    failure.releaseTextWith(releaseUtfChars, env, className);
    return failure;
  }
  env->ReleaseStringUTFChars(className, name);

  jmethodID method = env->GetStaticMethodID(found, "main", "([Ljava/lang/String;)V");
  if (!method) {
    if (env->ExceptionOccurred()) {
      env->ExceptionDescribe();
      return LaunchFailure::silent();
    }
    return LaunchFailure::message(Message::kMainMethodMissing);
  }
  *mainClass = found;
  *main = method;
  return LaunchFailure();
}

// main with the arguments, then the thread leaves the VM.
LaunchFailure callMain(JavaVM* vm, JNIEnv* env, jclass mainClass, jmethodID main,
                       const StringList& arguments) {
  jobjectArray javaArguments = newJavaStringArray(env, arguments);
  if (!javaArguments) {
    env->ExceptionDescribe();
    return LaunchFailure::silent();
  }

  env->CallStaticVoidMethod(mainClass, main, javaArguments);
  // An exception out of main fails the run, yet the thread still leaves the VM.
  bool threw = env->ExceptionOccurred() != nullptr;
  if (threw)
    env->ExceptionDescribe();
  bool detached = vm->DetachCurrentThread() == JNI_OK;
  return detached && !threw ? LaunchFailure() : LaunchFailure::silent();
}

}  // namespace

LaunchFailure invokeMainClass(JavaVM* vm, JNIEnv* env, const AnsiString& mainClass,
                              const StringList& arguments) {
  jclass found = nullptr;
  jmethodID main = nullptr;
  LaunchFailure failure = findMainMethod(env, mainClass, &found, &main);
  if (failure.failed())
    return failure;
  return callMain(vm, env, found, main, arguments);
}

void destroyVm(JavaVM* vm) {
  // Returns only when the program's last non-daemon thread has ended.
  if (vm)
    vm->DestroyJavaVM();
}
