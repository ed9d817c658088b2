#include "vm/java_main.h"

#include "base/text_conversion.h"

const char kJavaFxApplicationClass[] = "javafx/application/Application";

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

// The main class and its static main(String[]), null for a class without
// one (the VM's NoSuchMethodError then pending); an exception that ends the
// search is described on the VM's error output.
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

  *mainClass = found;
  *main = env->GetStaticMethodID(found, "main", "([Ljava/lang/String;)V");
  return LaunchFailure::success();
}

// For a main class without main that is a JavaFX application, as the java
// command starts one: Application.launch(Class, String[]) in `launcher` and
// `launch`. False, with nothing pending, for any other class; the exception
// that the missing main left is the caller's again.
bool findJavaFxLaunch(JNIEnv* env, jclass mainClass, jclass* launcher, jmethodID* launch) {
  jthrowable noMain = env->ExceptionOccurred();
  env->ExceptionClear();
  jclass application = env->FindClass(kJavaFxApplicationClass);
  if (application && env->IsAssignableFrom(mainClass, application)) {
    *launcher = application;
    *launch = env->GetStaticMethodID(application, "launch",
                                     "(Ljava/lang/Class;[Ljava/lang/String;)V");
    if (*launch)
      return true;
  }
  // Without JavaFX, or for another class, the launch ends as without it.
  env->ExceptionClear();
  if (noMain)
    env->Throw(noMain);
  return false;
}

// main (or launch, for a JavaFX application, with the class before the
// arguments), then the thread leaves the VM.
LaunchFailure callMain(JavaVM* vm, JNIEnv* env, jclass mainClass, jmethodID main,
                       jclass javaFxApplication, const StringList& arguments) {
  jobjectArray javaArguments = newJavaStringArray(env, arguments);
  if (!javaArguments) {
    env->ExceptionDescribe();
    return LaunchFailure::silent();
  }

  if (javaFxApplication)
    env->CallStaticVoidMethod(mainClass, main, javaFxApplication, javaArguments);
  else
    env->CallStaticVoidMethod(mainClass, main, javaArguments);
  // An exception out of main fails the run, yet the thread still leaves the VM.
  bool threw = env->ExceptionOccurred() != nullptr;
  if (threw)
    env->ExceptionDescribe();
  bool detached = vm->DetachCurrentThread() == JNI_OK;
  return detached && !threw ? LaunchFailure::success() : LaunchFailure::silent();
}

}  // namespace

LaunchFailure invokeMainClass(JavaVM* vm, JNIEnv* env, const AnsiString& mainClass,
                              const StringList& arguments) {
  jclass found = nullptr;
  jmethodID main = nullptr;
  LaunchFailure failure = findMainMethod(env, mainClass, &found, &main);
  if (failure.failed())
    return failure;
  if (main)
    return callMain(vm, env, found, main, nullptr, arguments);
  jclass launcher = nullptr;
  if (findJavaFxLaunch(env, found, &launcher, &main))
    return callMain(vm, env, launcher, main, found, arguments);
  if (env->ExceptionOccurred()) {
    env->ExceptionDescribe();
    return LaunchFailure::silent();
  }
  return LaunchFailure::message(Message::kMainMethodMissing);
}

void destroyVm(JavaVM* vm) {
  // Returns only when the program's last non-daemon thread has ended.
  if (vm)
    vm->DestroyJavaVM();
}
