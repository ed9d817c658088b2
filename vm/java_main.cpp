#include "vm/java_main.h"

#include "base/text_conversion.h"
#include "launcher/error_report.h"
#include "launcher/messages.h"

namespace {

const char kStringClass[] = "java/lang/String";

}  // namespace

jstring newJavaString(const LaunchContext& context, const AnsiString& text) {
  // The bytes are decoded here, in the code page they are in, as the java
  // command decodes its own: the VM's default charset is another one from
  // Java 18 on (UTF-8), and -Dfile.encoding may name any.
  Utf16Text chars;
  if (!ansiToUtf16(text.c_str(), text.length(), &chars))
    return nullptr;
  return context.jniEnv->NewString(chars.units.get(), chars.length);
}

jobjectArray newJavaStringArray(const LaunchContext& context, const StringList& list) {
  JNIEnv* env = context.jniEnv;
  jclass stringClass = env->FindClass(kStringClass);
  if (!stringClass)
    return nullptr;
  jobjectArray array = env->NewObjectArray(list.count(), stringClass, nullptr);
  if (!array)
    return nullptr;
  for (int i = 0; i < list.count(); ++i) {
    jstring element = newJavaString(context, list.at(i));
    if (!element)
      return nullptr;
    env->SetObjectArrayElement(array, i, element);
    env->DeleteLocalRef(element);
  }
  return array;
}

namespace {

// The main class and its static main(String[]). False after the failure has
// been reported, or left pending for the VM to describe.
bool findMainMethod(LaunchContext& context, jclass* mainClass, jmethodID* main) {
  JNIEnv* env = context.jniEnv;
  jstring className = newJavaString(context, context.mainClass);
  if (!className) {
    reportFormattedError(context.ownerWindow, messages::kMainClassStringFailedFormat,
                         context.mainClass.c_str());
    return false;
  }

  const char* name = env->GetStringUTFChars(className, nullptr);
  if (!name) {
    env->ExceptionDescribe();
    return false;
  }
  // Through the invocation interface this is the system class loader, which
  // searches the class path option.
  jclass found = env->FindClass(name);
  if (!found) {
    env->ExceptionDescribe();
    reportFormattedError(context.ownerWindow, messages::kMainClassNotFoundFormat, name);
    env->ReleaseStringUTFChars(className, name);
    return false;
  }
  env->ReleaseStringUTFChars(className, name);

  jmethodID method = env->GetStaticMethodID(found, "main", "([Ljava/lang/String;)V");
  if (!method) {
    if (env->ExceptionOccurred()) {
      env->ExceptionDescribe();
      return false;
    }
    reportError(context.ownerWindow, messages::kMainMethodMissing);
    return false;
  }
  *mainClass = found;
  *main = method;
  return true;
}

// main with the arguments, then the thread leaves the VM.
bool callMain(LaunchContext& context, jclass mainClass, jmethodID main) {
  JNIEnv* env = context.jniEnv;
  jobjectArray arguments = newJavaStringArray(context, context.arguments);
  if (!arguments) {
    env->ExceptionDescribe();
    return false;
  }

  env->CallStaticVoidMethod(mainClass, main, arguments);
  // An exception out of main fails the run, yet the thread still leaves the VM.
  bool threw = env->ExceptionOccurred() != nullptr;
  if (threw)
    env->ExceptionDescribe();
  bool detached = context.javaVm->DetachCurrentThread() == JNI_OK;
  return detached && !threw;
}

}  // namespace

bool invokeMainClass(LaunchContext& context) {
  jclass mainClass = nullptr;
  jmethodID main = nullptr;
  return findMainMethod(context, &mainClass, &main) && callMain(context, mainClass, main);
}

void destroyVm(LaunchContext& context) {
  // Returns only when the program's last non-daemon thread has ended.
  if (context.javaVm)
    context.javaVm->DestroyJavaVM();
}
