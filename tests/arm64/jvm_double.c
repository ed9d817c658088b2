/* The jvm.dll double of the ARM64 tests, written without a C runtime (there
 * is none for ARM64 Windows here): what the launcher gives the VM, recorded
 * in a file, and main's stand-in.
 *
 * PELLWORTH_DOUBLE_LOG=<file> receives one line per event:
 *   create options=N            JNI_CreateJavaVM
 *   option <i> <text>           each option, in order
 *   findclass <name>            each FindClass
 *   main class=<name> args=N    main's stand-in entered
 *   arg <i> <text>              each argument, in UTF-8
 *   splash visible=0|1          whether a splash window of this process is
 *                               visible at main's entry
 *   destroy splash=0|1          DestroyJavaVM, and whether the splash is
 *                               still visible then
 *   exit status=N               main's stand-in ends the process as
 *                               System.exit(N) does (the exit hook first)
 * A class is found when <class path entry>\<name>.class exists in a folder
 * of -Djava.class.path; its text says what main does: "main" returns,
 * "main exit N" ends it as System.exit(N), "main hold" waits first until
 * the file PELLWORTH_DOUBLE_RELEASE exists. A class whose text does not
 * begin with "main" has none. */
#include <windows.h>

#include <jni.h>

#define MAX_OBJECTS 512
#define TEXT_LIMIT 4096

enum Kind { kClass, kString, kArray };

struct Object {
  enum Kind kind;
  char* text; /* a class's name, a string's UTF-8 */
  char* description; /* a class's file text */
  jsize length;
  struct Object** elements;
};

static struct Object objects[MAX_OBJECTS];
static int objectCount;
static char logPath[MAX_PATH * 2];
static char classPath[TEXT_LIMIT];
static void (JNICALL *exitHook)(jint);

static int textLength(const char* text) {
  return lstrlenA(text);
}

static void* allocate(SIZE_T size) {
  return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
}

static char* copyText(const char* text, int length) {
  char* copy = allocate(length + 1);
  if (copy) {
    for (int i = 0; i < length; ++i)
      copy[i] = text[i];
  }
  return copy;
}

static struct Object* newObject(enum Kind kind) {
  if (objectCount == MAX_OBJECTS)
    return NULL;
  struct Object* object = &objects[objectCount++];
  object->kind = kind;
  return object;
}

/* Appends the line `a` `b` (b may be null) to the log. */
static void logLine(const char* a, const char* b) {
  if (!logPath[0])
    return;
  HANDLE file = CreateFileA(logPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE)
    return;
  DWORD written;
  WriteFile(file, a, textLength(a), &written, NULL);
  if (b)
    WriteFile(file, b, textLength(b), &written, NULL);
  WriteFile(file, "\n", 1, &written, NULL);
  CloseHandle(file);
}

static void logNumbered(const char* lead, int number, const char* text) {
  char line[64];
  wsprintfA(line, lead, number);
  logLine(line, text);
}

static BOOL CALLBACK findSplash(HWND window, LPARAM found) {
  DWORD owner = 0;
  char name[32];
  GetWindowThreadProcessId(window, &owner);
  if (owner == GetCurrentProcessId() && GetClassNameA(window, name, sizeof(name)) &&
      lstrcmpA(name, "SplashScreenWindow") == 0 && IsWindowVisible(window)) {
    *(int*)found = 1;
    return FALSE;
  }
  return TRUE;
}

static int splashVisible(void) {
  int visible = 0;
  EnumWindows(findSplash, (LPARAM)&visible);
  return visible;
}

/* The class file text of `name` on the class path, or null. */
static char* readClass(const char* name) {
  const char* entry = classPath;
  while (*entry) {
    const char* end = entry;
    while (*end && *end != ';')
      ++end;
    char path[MAX_PATH * 2];
    int length = (int)(end - entry);
    int nameLength = textLength(name);
    if (length > 0 && length + nameLength + 8 < (int)sizeof(path)) {
      int at = 0;
      for (int i = 0; i < length; ++i)
        path[at++] = entry[i];
      path[at++] = '\\';
      for (int i = 0; i < nameLength; ++i)
        path[at++] = name[i] == '/' ? '\\' : name[i];
      lstrcpyA(path + at, ".class");
      HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
      if (file != INVALID_HANDLE_VALUE) {
        char* text = allocate(TEXT_LIMIT);
        DWORD read = 0;
        if (text)
          ReadFile(file, text, TEXT_LIMIT - 1, &read, NULL);
        CloseHandle(file);
        return text;
      }
    }
    entry = *end ? end + 1 : end;
  }
  return NULL;
}

static int startsWith(const char* text, const char* lead) {
  while (*lead) {
    if (*text++ != *lead++)
      return 0;
  }
  return 1;
}

static jclass JNICALL findClass(JNIEnv* env, const char* name) {
  (void)env;
  logLine("findclass ", name);
  char* description = lstrcmpA(name, "java/lang/String") == 0 ? copyText("", 0) : readClass(name);
  if (!description)
    return NULL;
  struct Object* object = newObject(kClass);
  if (!object)
    return NULL;
  object->text = copyText(name, textLength(name));
  object->description = description;
  return (jclass)object;
}

static jmethodID JNICALL getStaticMethodId(JNIEnv* env, jclass cls, const char* name,
                                          const char* signature) {
  (void)env;
  struct Object* object = (struct Object*)cls;
  if (lstrcmpA(name, "main") == 0 && lstrcmpA(signature, "([Ljava/lang/String;)V") == 0 &&
      startsWith(object->description, "main"))
    return (jmethodID)object;
  return NULL;
}

static jstring JNICALL newString(JNIEnv* env, const jchar* units, jsize length) {
  (void)env;
  struct Object* object = newObject(kString);
  if (!object)
    return NULL;
  int size = WideCharToMultiByte(CP_UTF8, 0, (const WCHAR*)units, length, NULL, 0, NULL, NULL);
  object->text = allocate(size + 1);
  if (!object->text)
    return NULL;
  WideCharToMultiByte(CP_UTF8, 0, (const WCHAR*)units, length, object->text, size, NULL, NULL);
  object->length = length;
  return (jstring)object;
}

static const char* JNICALL getStringUtfChars(JNIEnv* env, jstring string, jboolean* isCopy) {
  (void)env;
  if (isCopy)
    *isCopy = JNI_FALSE;
  return ((struct Object*)string)->text;
}

static void JNICALL releaseStringUtfChars(JNIEnv* env, jstring string, const char* chars) {
  (void)env;
  (void)string;
  (void)chars;
}

static jobjectArray JNICALL newObjectArray(JNIEnv* env, jsize length, jclass cls, jobject first) {
  (void)env;
  (void)cls;
  struct Object* array = newObject(kArray);
  if (!array)
    return NULL;
  array->length = length;
  array->elements = allocate(sizeof(struct Object*) * (length > 0 ? length : 1));
  for (jsize i = 0; i < length; ++i)
    array->elements[i] = (struct Object*)first;
  return (jobjectArray)array;
}

static void JNICALL setObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index,
                                          jobject value) {
  (void)env;
  struct Object* object = (struct Object*)array;
  if (index >= 0 && index < object->length)
    object->elements[index] = (struct Object*)value;
}

static void JNICALL deleteLocalRef(JNIEnv* env, jobject object) {
  (void)env;
  (void)object;
}

static jthrowable JNICALL exceptionOccurred(JNIEnv* env) {
  (void)env;
  return NULL;
}

static jboolean JNICALL exceptionCheck(JNIEnv* env) {
  (void)env;
  return JNI_FALSE;
}

static void JNICALL exceptionNothing(JNIEnv* env) {
  (void)env;
}

static jboolean JNICALL isAssignableFrom(JNIEnv* env, jclass a, jclass b) {
  (void)env;
  (void)a;
  (void)b;
  return JNI_FALSE;
}

static jint JNICALL throwException(JNIEnv* env, jthrowable exception) {
  (void)env;
  (void)exception;
  return 0;
}

/* JNIEnv's CallStaticVoidMethod of C++ comes here with its va_list. */
static void JNICALL callStaticVoidMethodV(JNIEnv* env, jclass cls, jmethodID method,
                                          va_list arguments) {
  (void)env;
  (void)method;
  struct Object* mainClass = (struct Object*)cls;
  struct Object* array = va_arg(arguments, struct Object*);
  static char lead[TEXT_LIMIT];
  wsprintfA(lead, "main class=%s args=%d", mainClass->text, array ? (int)array->length : -1);
  logLine(lead, NULL);
  for (jsize i = 0; array && i < array->length; ++i)
    logNumbered("arg %d ", i, array->elements[i] ? array->elements[i]->text : "(null)");
  logLine(splashVisible() ? "splash visible=1" : "splash visible=0", NULL);

  const char* what = mainClass->description + 4;
  if (startsWith(what, " hold")) {
    char release[MAX_PATH * 2];
    DWORD length = GetEnvironmentVariableA("PELLWORTH_DOUBLE_RELEASE", release, sizeof(release));
    if (length > 0 && length < sizeof(release)) {
      for (int i = 0; i < 1200 && GetFileAttributesA(release) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(50);
    }
  } else if (startsWith(what, " exit ")) {
    int status = 0;
    for (const char* digit = what + 6; *digit >= '0' && *digit <= '9'; ++digit)
      status = status * 10 + (*digit - '0');
    logNumbered("exit status=%d", status, NULL);
    /* System.exit: through the hook when one was given, as HotSpot does. */
    if (exitHook)
      exitHook(status);
    ExitProcess((UINT)status);
  }
}

static void JNICALL callStaticVoidMethod(JNIEnv* env, jclass cls, jmethodID method, ...) {
  va_list arguments;
  va_start(arguments, method);
  callStaticVoidMethodV(env, cls, method, arguments);
  va_end(arguments);
}

static jint JNICALL destroyJavaVm(JavaVM* vm) {
  (void)vm;
  logLine(splashVisible() ? "destroy splash=1" : "destroy splash=0", NULL);
  return JNI_OK;
}

static jint JNICALL detachCurrentThread(JavaVM* vm) {
  (void)vm;
  return JNI_OK;
}

static struct JNINativeInterface_ functions = {
    .FindClass = findClass,
    .GetStaticMethodID = getStaticMethodId,
    .CallStaticVoidMethod = callStaticVoidMethod,
    .CallStaticVoidMethodV = callStaticVoidMethodV,
    .NewString = newString,
    .GetStringUTFChars = getStringUtfChars,
    .ReleaseStringUTFChars = releaseStringUtfChars,
    .NewObjectArray = newObjectArray,
    .SetObjectArrayElement = setObjectArrayElement,
    .DeleteLocalRef = deleteLocalRef,
    .ExceptionOccurred = exceptionOccurred,
    .ExceptionCheck = exceptionCheck,
    .ExceptionClear = exceptionNothing,
    .ExceptionDescribe = exceptionNothing,
    .IsAssignableFrom = isAssignableFrom,
    .Throw = throwException,
};
static const struct JNINativeInterface_* environment = &functions;

static struct JNIInvokeInterface_ invocation = {
    .DestroyJavaVM = destroyJavaVm,
    .DetachCurrentThread = detachCurrentThread,
};
static const struct JNIInvokeInterface_* machine = &invocation;

JNIEXPORT jint JNICALL JNI_GetDefaultJavaVMInitArgs(void* arguments) {
  ((JavaVMInitArgs*)arguments)->version = JNI_VERSION_1_8;
  return JNI_OK;
}

JNIEXPORT jint JNICALL JNI_CreateJavaVM(JavaVM** vm, void** env, void* given) {
  JavaVMInitArgs* arguments = (JavaVMInitArgs*)given;
  logNumbered("create options=%d", arguments->nOptions, NULL);
  for (jint i = 0; i < arguments->nOptions; ++i) {
    const char* text = arguments->options[i].optionString;
    logNumbered("option %d ", i, text);
    if (lstrcmpA(text, "exit") == 0)
      exitHook = (void (JNICALL *)(jint))arguments->options[i].extraInfo;
    if (startsWith(text, "-Djava.class.path=") && textLength(text) - 18 < TEXT_LIMIT)
      lstrcpyA(classPath, text + 18);
  }
  *vm = (JavaVM*)&machine;
  *env = (void*)&environment;
  return JNI_OK;
}

JNIEXPORT jint JNICALL JNI_GetCreatedJavaVMs(JavaVM** vms, jsize size, jsize* count) {
  (void)vms;
  (void)size;
  *count = 0;
  return JNI_OK;
}

BOOL WINAPI DllMainCRTStartup(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH) {
    DWORD length = GetEnvironmentVariableA("PELLWORTH_DOUBLE_LOG", logPath, sizeof(logPath));
    if (length >= sizeof(logPath))
      logPath[0] = '\0';
  }
  return TRUE;
}
