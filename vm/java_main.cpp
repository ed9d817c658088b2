#include "vm/java_main.h"

#include "base/text_conversion.h"
#include "common/java_version.h"
#include "common/main_form.h"
#include "vm/java_description.h"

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

bool isInstanceOf(JNIEnv* env, jobject object, const char* className) {
  jclass type = env->FindClass(className);
  bool is = type && env->IsInstanceOf(object, type);
  env->ExceptionClear();
  return is;
}

// A NoClassDefFoundError or ClassNotFoundException whose message is the
// class `name` itself (slashed or dotted): the class is absent, not refused.
bool namesAbsentClass(JNIEnv* env, jthrowable thrown, const char* name) {
  if (!isInstanceOf(env, thrown, "java/lang/NoClassDefFoundError") &&
      !isInstanceOf(env, thrown, "java/lang/ClassNotFoundException"))
    return false;
  jclass throwableClass = env->FindClass("java/lang/Throwable");
  jmethodID getMessage =
      throwableClass ? env->GetMethodID(throwableClass, "getMessage", "()Ljava/lang/String;")
                     : nullptr;
  AnsiString message;
  if (getMessage)
    message = javaStringText(env, static_cast<jstring>(env->CallObjectMethod(thrown, getMessage)));
  env->ExceptionClear();
  int i = 0;
  for (; name[i] && i < message.length(); ++i) {
    char c = message[i] == '.' ? '/' : message[i];
    if (c != name[i])
      return false;
  }
  return !name[i] && i == message.length();
}

// kMainClassNotFound for the class that FindClass did not give, with Java's
// cause when the class was there but refused; an error in its static
// initializer ends the launch as Java ends it. The VM describes it as before.
LaunchFailure mainClassFailure(JNIEnv* env, jstring className, const char* name) {
  jthrowable thrown = env->ExceptionOccurred();
  env->ExceptionClear();
  if (thrown && isInstanceOf(env, thrown, "java/lang/ExceptionInInitializerError")) {
    env->ReleaseStringUTFChars(className, name);
    env->Throw(thrown);
    return javaFailure(env);
  }
  AnsiString cause;
  if (thrown) {
    if (!namesAbsentClass(env, thrown, name))
      cause = javaThrowableLine(env, thrown);
    env->Throw(thrown);
  }
  env->ExceptionDescribe();
  // The message names the class as the VM has it, from the VM's copy,
  // which goes back to the VM when the message has been shown.
  LaunchFailure failure = mainClassNotFound(name);
  failure.releaseTextWith(releaseUtfChars, env, className);
  failure.addJavaCause(static_cast<AnsiString&&>(cause));
  return failure;
}

// The main class and its static main(String[]), null for a class without
// one (the VM's NoSuchMethodError then pending).
LaunchFailure findMainMethod(JNIEnv* env, const AnsiString& mainClassName, jclass* mainClass,
                             jmethodID* main) {
  jstring className = newJavaString(env, mainClassName);
  if (!className)
    return LaunchFailure::message(Message::kMainClassString, mainClassName.c_str());

  const char* name = env->GetStringUTFChars(className, nullptr);
  if (!name)
    return javaFailure(env);
  // Through the invocation interface this is the system class loader, which
  // searches the class path option.
  jclass found = env->FindClass(name);
  if (!found)
    return mainClassFailure(env, className, name);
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

// The feature release of the VM's Java, from its java.specification.version
// property; 0 when it cannot be read.
int vmFeatureVersion(JNIEnv* env) {
  return featureReleaseOf(javaSystemProperty(env, "java.specification.version").c_str());
}

// A method or constructor that is not private (java.lang.reflect.Member).
bool isNonPrivate(JNIEnv* env, jclass owner, jmethodID method, bool isStatic) {
  jobject reflected = env->ToReflectedMethod(owner, method, isStatic);
  jclass member = env->FindClass("java/lang/reflect/Member");
  jmethodID getModifiers = member ? env->GetMethodID(member, "getModifiers", "()I") : nullptr;
  jint modifiers = reflected && getModifiers ? env->CallIntMethod(reflected, getModifiers) : 0x2;
  env->ExceptionClear();
  return (modifiers & 0x2) == 0;
}

const char kWithArguments[] = "([Ljava/lang/String;)V";
const char kWithoutArguments[] = "()V";

// The first main after static main(String[]) that the VM's Java launches, in
// java's order, and for an instance one the object to call it on; false,
// with nothing pending, when there is none or Java would refuse the class.
bool findOtherMain(JNIEnv* env, jclass mainClass, bool preview, MainForm* form, jmethodID* main,
                   jobject* target) {
  int feature = vmFeatureVersion(env);
  const MainForm forms[] = {MainForm::kInstanceWithArguments, MainForm::kStaticWithoutArguments,
                            MainForm::kInstanceWithoutArguments};
  for (MainForm candidate : forms) {
    if (!launchesMainForm(feature, preview, candidate))
      return false;
    bool isStatic = candidate == MainForm::kStaticWithoutArguments;
    const char* signature =
        candidate == MainForm::kInstanceWithArguments ? kWithArguments : kWithoutArguments;
    jmethodID found = isStatic ? env->GetStaticMethodID(mainClass, "main", signature)
                               : env->GetMethodID(mainClass, "main", signature);
    env->ExceptionClear();
    if (found && isNonPrivate(env, mainClass, found, isStatic)) {
      *form = candidate;
      *main = found;
      break;
    }
  }
  if (!*main)
    return false;
  if (*form == MainForm::kStaticWithoutArguments)
    return true;
  // As java makes the object: a class that can be instantiated, through its
  // own constructor without parameters that is not private.
  jclass classClass = env->FindClass("java/lang/Class");
  jmethodID getModifiers = classClass ? env->GetMethodID(classClass, "getModifiers", "()I") : nullptr;
  jint modifiers = getModifiers ? env->CallIntMethod(mainClass, getModifiers) : 0x400;
  jmethodID constructor = env->GetMethodID(mainClass, "<init>", "()V");
  env->ExceptionClear();
  if ((modifiers & 0x400) || !constructor || !isNonPrivate(env, mainClass, constructor, false))
    return false;
  // An exception from the constructor ends the launch as one from main does.
  *target = env->NewObject(mainClass, constructor);
  return true;
}

// main (static, or on `target`; or launch, for a JavaFX application, with
// the class before the arguments), then the thread leaves the VM.
LaunchFailure callMain(JavaVM* vm, JNIEnv* env, jclass mainClass, jobject target, jmethodID main,
                       bool withArguments, jclass javaFxApplication, const StringList& arguments) {
  // Main never runs when its object or arguments cannot be made: the thread
  // then stays in the VM until the VM goes.
  if (env->ExceptionCheck())
    return javaFailure(env);
  jobjectArray javaArguments = nullptr;
  if (withArguments && !(javaArguments = newJavaStringArray(env, arguments)))
    return javaFailure(env);
  if (javaFxApplication)
    env->CallStaticVoidMethod(mainClass, main, javaFxApplication, javaArguments);
  else if (target && withArguments)
    env->CallVoidMethod(target, main, javaArguments);
  else if (target)
    env->CallVoidMethod(target, main);
  else if (withArguments)
    env->CallStaticVoidMethod(mainClass, main, javaArguments);
  else
    env->CallStaticVoidMethod(mainClass, main);
  // An exception out of main fails the run, yet the thread still leaves the VM.
  LaunchFailure failure;
  if (env->ExceptionCheck())
    failure = javaFailure(env);
  bool detached = vm->DetachCurrentThread() == JNI_OK;
  if (!detached && !failure.failed())
    return LaunchFailure::silent();
  return failure;
}

}  // namespace

LaunchFailure invokeMainClass(JavaVM* vm, JNIEnv* env, const AnsiString& mainClass,
                              const StringList& arguments, bool preview) {
  jclass found = nullptr;
  jmethodID main = nullptr;
  LaunchFailure failure = findMainMethod(env, mainClass, &found, &main);
  if (failure.failed())
    return failure;
  if (main)
    return callMain(vm, env, found, nullptr, main, true, nullptr, arguments);
  jclass launcher = nullptr;
  if (findJavaFxLaunch(env, found, &launcher, &main))
    return callMain(vm, env, launcher, nullptr, main, true, found, arguments);
  jthrowable noMain = env->ExceptionOccurred();
  env->ExceptionClear();
  MainForm form = MainForm::kStaticWithArguments;
  jobject target = nullptr;
  if (findOtherMain(env, found, preview, &form, &main, &target))
    return callMain(vm, env, found, target, main, form == MainForm::kInstanceWithArguments,
                    nullptr, arguments);
  // Refused as the VM refused main(String[]).
  if (noMain) {
    env->Throw(noMain);
    return javaFailure(env);
  }
  return LaunchFailure::message(Message::kMainMethodMissing);
}

void destroyVm(JavaVM* vm) {
  // Returns only when the program's last non-daemon thread has ended.
  if (vm)
    vm->DestroyJavaVM();
}
