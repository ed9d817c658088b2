// The JNIEnv function table: the functions that a launcher uses to run a main
// class, each checked the way -Xcheck:jni would, and a fault-recording stub
// in every other slot.
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "double_state.h"
#include "jni_slots.h"

namespace jvm_double {

namespace {

// The macro expands to one comparison per listed slot. A member's byte offset divided by the
// pointer size is its index in the table: GetVersion, which follows four reserved pointers, has
// index 4.
const char* slotName(size_t index) {
#define PELLWORTH_SLOT_NAME(name) \
  if (offsetof(JNINativeInterface_, name) / sizeof(void*) == index) return #name;
  PELLWORTH_JNI_SLOTS(PELLWORTH_SLOT_NAME)
#undef PELLWORTH_SLOT_NAME
  return "?";
}

// A stub of the slot's own type: with __stdcall the callee pops the
// arguments, so each stub must take exactly what its slot declares.
template <typename Function, size_t Slot>
struct Unimplemented;

// Matching on the pointer type splits it into result and parameters, so the stub gets the exact
// signature of its slot. The slot number makes each stub a function of its own, which is how it
// knows the name to log.
template <typename Result, size_t Slot, typename... Arguments>
struct Unimplemented<Result(JNICALL*)(Arguments...), Slot> {
  static Result JNICALL call(Arguments...) {
    logFault(std::string("unimplemented ") + slotName(Slot));
    // Zero or null for a slot that returns a value, and nothing for a void one, so the caller goes
    // on after the fault.
    return Result();
  }
};

// Slots that end in an ellipsis, such as NewObject, have a different function type, which the
// specialization above does not match.
template <typename Result, size_t Slot, typename... Arguments>
struct Unimplemented<Result(JNICALL*)(Arguments..., ...), Slot> {
  static Result JNICALL call(Arguments..., ...) {
    logFault(std::string("unimplemented ") + slotName(Slot));
    return Result();
  }
};

std::string number(long value) {
  return std::to_string(value);
}

// The object of `reference` when it is of `kind`; otherwise a fault.
Object* expect(jobject reference, Kind kind, const char* function, const char* what) {
  Object* object = objectOf(reference, function);
  // objectOf has recorded a handle that is no live reference.
  if (!object && reference)
    return nullptr;
  // A null reference arrives here without a fault so far, so it is reported together with objects
  // of the wrong kind. Each bad argument thus gives one fault line.
  if (!object || object->kind != kind) {
    logFault(std::string(function) + " needs " + what);
    return nullptr;
  }
  return object;
}

// The few methods of the built-in classes that describe an exception into a
// string, as a launcher does for a box: new StringWriter(), new
// PrintWriter(Writer), Throwable.printStackTrace(PrintWriter) (the double's
// exceptions have no frames: the line that ExceptionDescribe prints after
// its lead), StringWriter.toString(), Throwable.toString() and getMessage().
struct BuiltInMethod {
  const char* owner;
  Method method;
};
BuiltInMethod builtInMethods[] = {
    {"java/io/StringWriter", {nullptr, "<init>", "()V", false}},
    {"java/io/PrintWriter", {nullptr, "<init>", "(Ljava/io/Writer;)V", false}},
    {"java/lang/Throwable", {nullptr, "printStackTrace", "(Ljava/io/PrintWriter;)V", false}},
    {"java/io/StringWriter", {nullptr, "toString", "()Ljava/lang/String;", false}},
    {"java/lang/Throwable", {nullptr, "toString", "()Ljava/lang/String;", false}},
    {"java/lang/Throwable", {nullptr, "getMessage", "()Ljava/lang/String;", false}},
};
Method& writerInit = builtInMethods[0].method;
Method& printerInit = builtInMethods[1].method;
Method& printStackTrace = builtInMethods[2].method;
Method& writerToString = builtInMethods[3].method;
Method& throwableToString = builtInMethods[4].method;
Method& throwableGetMessage = builtInMethods[5].method;

// "<class>: <message>", or the class alone without a message.
std::string throwableLine(const Object* throwable) {
  return throwable->message.empty() ? throwable->name : throwable->name + ": " + throwable->message;
}

jint JNICALL getVersion(JNIEnv*) {
  enterEnv("GetVersion");
  // A fixed answer, whichever Java version the java.version property reports.
  return JNI_VERSION_1_8;
}

jclass JNICALL findClassFunction(JNIEnv*, const char* name) {
  enterEnv("FindClass");
  if (!name) {
    logFault("FindClass got a null name");
    return nullptr;
  }
  // Logged before the lookup, so a name that is not found is in the log too, followed by the
  // "throw" line of the exception.
  logEvent("findclass " + escape(name));
  // A failed lookup gives null, which newLocalRef passes on as a null reference while the
  // exception stays pending.
  return static_cast<jclass>(newLocalRef(findClass(name)));
}

jthrowable JNICALL exceptionOccurred(JNIEnv*) {
  enterEnv("ExceptionOccurred", true);
  // Each call makes a new local reference, which counts as live until it is deleted. The exception
  // stays pending.
  return static_cast<jthrowable>(newLocalRef(pendingException()));
}

void JNICALL exceptionDescribe(JNIEnv*) {
  enterEnv("ExceptionDescribe", true);
  Object* exception = pendingException();
  if (!exception)
    return;
  writeErrorOutput("Exception in thread \"main\" " + throwableLine(exception) + "\r\n");
  logEvent("exception described " + exception->name + " " + escape(exception->message));
  clearPendingException();
}

void JNICALL exceptionClear(JNIEnv*) {
  enterEnv("ExceptionClear", true);
  // With nothing pending there is no log line, so "exception cleared" in a log means that there
  // was an exception to clear.
  if (Object* exception = pendingException())
    logEvent("exception cleared " + exception->name);
  clearPendingException();
}

jboolean JNICALL exceptionCheck(JNIEnv*) {
  enterEnv("ExceptionCheck", true);
  // Unlike ExceptionOccurred, this creates no reference that the caller would have to delete.
  return pendingException() ? JNI_TRUE : JNI_FALSE;
}

void JNICALL deleteLocalRefFunction(JNIEnv*, jobject reference) {
  enterEnv("DeleteLocalRef", true);
  // Null is ignored. A second delete of the same handle is a fault, because the record stays
  // behind, marked as no longer live.
  deleteLocalRef(reference, "DeleteLocalRef");
}

jmethodID JNICALL getMethodId(JNIEnv*, jclass classRef, const char* name, const char* signature) {
  enterEnv("GetMethodID");
  Object* owner = expect(classRef, Kind::kClass, "GetMethodID", "a class");
  if (!owner)
    return nullptr;
  if (!name || !signature) {
    logFault("GetMethodID needs a name and a signature");
    return nullptr;
  }
  if (owner == stringClass() && std::strcmp(name, stringFromBytes.name.c_str()) == 0 &&
      std::strcmp(signature, stringFromBytes.signature.c_str()) == 0)
    return reinterpret_cast<jmethodID>(&stringFromBytes);
  for (BuiltInMethod& builtIn : builtInMethods) {
    if (owner->name == builtIn.owner && builtIn.method.name == name &&
        builtIn.method.signature == signature)
      return reinterpret_cast<jmethodID>(&builtIn.method);
  }
  raise("java.lang.NoSuchMethodError", name);
  return nullptr;
}

jmethodID JNICALL getStaticMethodId(JNIEnv*, jclass classRef, const char* name,
                                    const char* signature) {
  enterEnv("GetStaticMethodID");
  Object* owner = expect(classRef, Kind::kClass, "GetStaticMethodID", "a class");
  if (!owner)
    return nullptr;
  if (!name || !signature) {
    logFault("GetStaticMethodID needs a name and a signature");
    return nullptr;
  }
  // This lookup finds a built-in class, so it raises nothing, and it works whatever class the
  // caller passed.
  if (owner == findClass("java/lang/System") && std::strcmp(name, systemGetProperty.name.c_str()) == 0 &&
      std::strcmp(signature, systemGetProperty.signature.c_str()) == 0)
    return reinterpret_cast<jmethodID>(&systemGetProperty);
  bool isMain = std::strcmp(name, "main") == 0;
  // The signature has to match as well: a main asked for with another signature goes on to the
  // NoSuchMethodError below, unless the class is a quiet one.
  if (owner->hasMain && isMain && owner->mainMethod.signature == signature)
    return reinterpret_cast<jmethodID>(&owner->mainMethod);
  // This has to come before the raise: a quiet class gives null with no exception pending, so a
  // caller that only checks for exceptions would go on with a null method ID.
  if (owner->quietNoMain && isMain)
    return nullptr;
  // The ID points into the class object itself, which lets isLaunch tie a method to the class it
  // was looked up on.
  if (owner->isFxApplication && std::strcmp(name, "launch") == 0 &&
      owner->launchMethod.signature == signature)
    return reinterpret_cast<jmethodID>(&owner->launchMethod);
  raise("java.lang.NoSuchMethodError", name);
  return nullptr;
}

// False, with an OutOfMemoryError pending, once the strings control's budget
// is spent.
bool spendStringBudget() {
  // A budget of 2 lets two strings through, going to 1 and then 0, and the third call raises. A
  // negative budget passes both tests unchanged and so never runs out.
  if (vm.stringBudget == 0) {
    raise("java.lang.OutOfMemoryError", "Java heap space");
    return false;
  }
  if (vm.stringBudget > 0)
    --vm.stringBudget;
  return true;
}

jobject construct(const char* function, jclass classRef, jmethodID method, jobject bytesRef) {
  enterEnv(function);
  Object* owner = expect(classRef, Kind::kClass, function, "a class");
  Method* constructor = reinterpret_cast<Method*>(method);
  if (owner && owner->name == "java/io/StringWriter" && constructor == &writerInit) {
    Object* writer = new Object();
    writer->kind = Kind::kWriter;
    return newLocalRef(writer);
  }
  if (owner && owner->name == "java/io/PrintWriter" && constructor == &printerInit) {
    Object* target = expect(bytesRef, Kind::kWriter, function, "a StringWriter");
    if (!target)
      return nullptr;
    Object* printer = new Object();
    printer->kind = Kind::kPrinter;
    printer->target = target;
    return newLocalRef(printer);
  }
  if (!owner || owner != stringClass() || constructor != &stringFromBytes) {
    logFault(std::string(function) + " supports only String(byte[])");
    return nullptr;
  }
  if (!bytesRef) {
    raise("java.lang.NullPointerException", "");
    return nullptr;
  }
  Object* bytes = expect(bytesRef, Kind::kByteArray, function, "a byte array");
  if (!bytes || !spendStringBudget())
    return nullptr;
  return newLocalRef(newString(decodeWithDefaultCharset(bytes->bytes)));
}

jstring JNICALL newStringFunction(JNIEnv*, const jchar* units, jsize length) {
  enterEnv("NewString");
  // A null pointer is accepted with length 0 and gives the empty string.
  if (length < 0 || (length > 0 && !units)) {
    logFault("NewString got no characters or a negative length");
    return nullptr;
  }
  if (!spendStringBudget())
    return nullptr;
  // Each UTF-16 unit is copied as it is, so a surrogate pair stays two units, and the caller's
  // buffer is not needed after the call.
  std::wstring chars(units, units + length);
  return static_cast<jstring>(newLocalRef(newString(chars)));
}

jobject JNICALL newObject(JNIEnv*, jclass classRef, jmethodID method, ...) {
  va_list arguments;
  va_start(arguments, method);
  // The argument is read before construct has checked the method ID. That fits the one supported
  // constructor, which takes a single object.
  jobject bytes = va_arg(arguments, jobject);
  va_end(arguments);
  return construct("NewObject", classRef, method, bytes);
}

jobject JNICALL newObjectV(JNIEnv*, jclass classRef, jmethodID method, va_list arguments) {
  return construct("NewObjectV", classRef, method, va_arg(arguments, jobject));
}

jobject JNICALL newObjectA(JNIEnv*, jclass classRef, jmethodID method, const jvalue* arguments) {
  // A missing argument array counts as a null argument, for which construct raises a
  // NullPointerException.
  return construct("NewObjectA", classRef, method, arguments ? arguments[0].l : nullptr);
}

jbyteArray JNICALL newByteArrayFunction(JNIEnv*, jsize length) {
  enterEnv("NewByteArray");
  if (length < 0) {
    // The length is the message, as in "-1", and the exception stays pending for the caller to
    // find.
    raise("java.lang.NegativeArraySizeException", number(length));
    return nullptr;
  }
  return static_cast<jbyteArray>(newLocalRef(newByteArray(length)));
}

void JNICALL setByteArrayRegion(JNIEnv*, jbyteArray arrayRef, jsize start, jsize length,
                                const jbyte* bytes) {
  enterEnv("SetByteArrayRegion");
  Object* array = expect(arrayRef, Kind::kByteArray, "SetByteArrayRegion", "a byte array");
  if (!array)
    return;
  jsize size = static_cast<jsize>(array->bytes.size());
  // Comparing with `size - start` avoids the sum `start + length`, which could overflow. With 10
  // bytes, start 8 and length 3, 3 is more than the 2 left, so "8+3" is raised. Start 10 with
  // length 0 is allowed.
  if (start < 0 || length < 0 || start > size || length > size - start) {
    raise("java.lang.ArrayIndexOutOfBoundsException", number(start) + "+" + number(length));
    return;
  }
  if (length > 0 && !bytes) {
    logFault("SetByteArrayRegion got null bytes");
    return;
  }
  // The test for length also keeps `start` from being used as an index when it equals the size, as
  // with an empty array.
  if (length > 0)
    std::memcpy(&array->bytes[static_cast<size_t>(start)], bytes, static_cast<size_t>(length));
}

jobjectArray JNICALL newObjectArrayFunction(JNIEnv*, jsize length, jclass classRef,
                                            jobject initialRef) {
  enterEnv("NewObjectArray");
  Object* elementClass = expect(classRef, Kind::kClass, "NewObjectArray", "a class");
  if (!elementClass)
    return nullptr;
  if (length < 0) {
    raise("java.lang.NegativeArraySizeException", number(length));
    return nullptr;
  }
  // Null is a normal initial value and leaves every element null. Otherwise all the elements share
  // the one object.
  Object* initial = objectOf(initialRef, "NewObjectArray");
  return static_cast<jobjectArray>(newLocalRef(newObjectArray(length, elementClass, initial)));
}

void JNICALL setObjectArrayElement(JNIEnv*, jobjectArray arrayRef, jsize index, jobject valueRef) {
  enterEnv("SetObjectArrayElement");
  Object* array = expect(arrayRef, Kind::kObjectArray, "SetObjectArrayElement", "an object array");
  if (!array)
    return;
  // Storing null is allowed, but a handle that objectOf refused has been logged already and must
  // not be stored as null.
  Object* value = objectOf(valueRef, "SetObjectArrayElement");
  if (valueRef && !value)
    return;
  if (index < 0 || index >= static_cast<jsize>(array->elements.size())) {
    raise("java.lang.ArrayIndexOutOfBoundsException", number(index));
    return;
  }
  if (value && array->elementClass == stringClass() && value->kind != Kind::kString) {
    raise("java.lang.ArrayStoreException", "");
    return;
  }
  // The array keeps the object and not the reference, so the caller may delete its local reference
  // right after storing.
  array->elements[static_cast<size_t>(index)] = value;
}

const char* JNICALL getStringUtfChars(JNIEnv*, jstring stringRef, jboolean* isCopy) {
  enterEnv("GetStringUTFChars");
  Object* string = expect(stringRef, Kind::kString, "GetStringUTFChars", "a string");
  if (!string)
    return nullptr;
  if (vm.failUtfChars) {
    raise("java.lang.OutOfMemoryError", "Java heap space");
    return nullptr;
  }
  std::string bytes = toModifiedUtf8(string->chars);
  char* chars = static_cast<char*>(std::malloc(bytes.size() + 1));
  // The terminator is copied along. A U+0000 within the string was encoded as two non-zero bytes,
  // so it does not end the C string early.
  std::memcpy(chars, bytes.c_str(), bytes.size() + 1);
  // ReleaseStringUTFChars looks the pointer up in this list, so whatever is still in it has not
  // been released.
  vm.utfChars.push_back(chars);
  if (isCopy)
    *isCopy = JNI_TRUE;
  return chars;
}

void JNICALL releaseStringUtfChars(JNIEnv*, jstring stringRef, const char* chars) {
  // Releasing is clean-up, which JNI permits while an exception is pending.
  enterEnv("ReleaseStringUTFChars", true);
  // The result is not used: a bad string reference is logged, but the characters are still
  // released.
  expect(stringRef, Kind::kString, "ReleaseStringUTFChars", "a string");
  for (auto it = vm.utfChars.begin(); it != vm.utfChars.end(); ++it) {
    // The match is by address, so releasing the same characters twice finds nothing the second
    // time and ends in the fault below. Erasing invalidates the iterator, hence the immediate
    // return.
    if (*it == chars) {
      std::free(*it);
      vm.utfChars.erase(it);
      return;
    }
  }
  logFault("ReleaseStringUTFChars got characters that GetStringUTFChars did not give");
}

// System.getProperty(String): the version and the VM's name, as a Java 17
// VM (or, with the UTF-8 default charset, an 18) tells them; null otherwise.
jobject callStaticObject(const char* function, jclass classRef, jmethodID method,
                         jobject argument) {
  enterEnv(function);
  Object* owner = expect(classRef, Kind::kClass, function, "a class");
  if (!owner || reinterpret_cast<Method*>(method) != &systemGetProperty) {
    logFault(std::string(function) + " supports only System.getProperty");
    return nullptr;
  }
  Object* key = expect(argument, Kind::kString, function, "a string");
  if (!key)
    return nullptr;
  std::string name = encodeAnsi(key->chars);
  logEvent("property " + escape(name));
  if (name == "java.version")
    return newLocalRef(newString(vm.utf8DefaultCharset ? L"18.0.2" : L"17.0.9"));
  if (name == "java.specification.version")
    return newLocalRef(newString(vm.utf8DefaultCharset ? L"18" : L"17"));
  if (name == "java.vm.name")
    return newLocalRef(newString(L"Pellworth Double VM"));
  return nullptr;
}

jobject JNICALL callStaticObjectMethod(JNIEnv*, jclass classRef, jmethodID method, ...) {
  va_list arguments;
  va_start(arguments, method);
  jobject argument = va_arg(arguments, jobject);
  va_end(arguments);
  return callStaticObject("CallStaticObjectMethod", classRef, method, argument);
}

jobject JNICALL callStaticObjectMethodV(JNIEnv*, jclass classRef, jmethodID method,
                                        va_list arguments) {
  return callStaticObject("CallStaticObjectMethodV", classRef, method,
                          va_arg(arguments, jobject));
}

jobject JNICALL callStaticObjectMethodA(JNIEnv*, jclass classRef, jmethodID method,
                                        const jvalue* arguments) {
  return callStaticObject("CallStaticObjectMethodA", classRef, method,
                          arguments ? arguments[0].l : nullptr);
}

// Whether `method` is Application.launch of the class `classRef`, which
// takes a Class before the String[].
bool isLaunch(jclass classRef, jmethodID method) {
  Object* owner = objectOf(classRef, "CallStaticVoidMethod");
  // The address is that of the record inside this class object, so a main method, or the launch of
  // another class, does not match.
  return owner && owner->isFxApplication && reinterpret_cast<Method*>(method) == &owner->launchMethod;
}

// Serves both main(String[]) and launch(Class, String[]). `application` matters only for a launch;
// for main the callers pass the same first argument in it, and it is ignored.
void callStaticVoid(const char* function, jclass classRef, jmethodID method, jobject argument,
                    jobject application = nullptr) {
  enterEnv(function);
  Object* owner = expect(classRef, Kind::kClass, function, "a class");
  if (owner && isLaunch(classRef, method)) {
    Object* started = expect(application, Kind::kClass, function, "an application class");
    if (!started)
      return;
    logEvent("launch application=" + escape(started->name, true));
    // From here on the application class stands in for the launching one, so its name is logged
    // and its steps are run.
    owner = started;
  } else if (!owner || !owner->hasMain ||
             reinterpret_cast<Method*>(method) != &owner->mainMethod) {
    logFault(std::string(function) + " supports only the main method of the class given");
    return;
  }
  Object* arguments = objectOf(argument, function);
  // A null argument array is allowed and is logged as "args=null"; a dead handle has been recorded
  // and ends the call.
  if (argument && !arguments)
    return;
  if (arguments && arguments->kind != Kind::kObjectArray) {
    logFault(std::string(function) + " needs a String[] for main");
    return;
  }
  runMain(owner, arguments);
}

void JNICALL callStaticVoidMethod(JNIEnv*, jclass classRef, jmethodID method, ...) {
  va_list arguments;
  va_start(arguments, method);
  jobject first = va_arg(arguments, jobject);
  // The second argument may be read only for a launch, because a call of main passes just one and
  // reading past it is undefined. For main the first argument is the array; for a launch it is the
  // application class.
  jobject array = isLaunch(classRef, method) ? va_arg(arguments, jobject) : first;
  va_end(arguments);
  callStaticVoid("CallStaticVoidMethod", classRef, method, array, first);
}

void JNICALL callStaticVoidMethodV(JNIEnv*, jclass classRef, jmethodID method,
                                   va_list arguments) {
  jobject first = va_arg(arguments, jobject);
  jobject array = isLaunch(classRef, method) ? va_arg(arguments, jobject) : first;
  callStaticVoid("CallStaticVoidMethodV", classRef, method, array, first);
}

void JNICALL callStaticVoidMethodA(JNIEnv*, jclass classRef, jmethodID method,
                                   const jvalue* arguments) {
  bool launch = isLaunch(classRef, method);
  // The array is at index 1 for a launch, after the class, and at index 0 for main.
  jobject array = arguments ? arguments[launch ? 1 : 0].l : nullptr;
  callStaticVoid("CallStaticVoidMethodA", classRef, method, array,
                 arguments ? arguments[0].l : nullptr);
}

jboolean JNICALL isAssignableFrom(JNIEnv*, jclass typeRef, jclass superRef) {
  enterEnv("IsAssignableFrom");
  Object* type = expect(typeRef, Kind::kClass, "IsAssignableFrom", "a class");
  // Both references are checked before either result is used, so two bad ones give two faults.
  Object* super = expect(superRef, Kind::kClass, "IsAssignableFrom", "a class");
  return type && super && isSubclass(type, super) ? JNI_TRUE : JNI_FALSE;
}

jint JNICALL throwFunction(JNIEnv*, jthrowable throwableRef) {
  enterEnv("Throw", true);
  Object* throwable = expect(throwableRef, Kind::kThrowable, "Throw", "a throwable");
  if (!throwable)
    return JNI_ERR;
  // The pending exception is a new object with the same class name and message, not the one passed
  // in. It replaces an exception that was already pending.
  raise(throwable->name.c_str(), throwable->message);
  return JNI_OK;
}

jobject callObject(jobject objectRef, jmethodID methodId) {
  enterEnv("CallObjectMethod");
  Object* object = objectOf(objectRef, "CallObjectMethod");
  Method* method = reinterpret_cast<Method*>(methodId);
  if (object && object->kind == Kind::kWriter && method == &writerToString)
    return newLocalRef(newString(object->chars));
  if (object && object->kind == Kind::kThrowable && method == &throwableToString)
    return newLocalRef(newString(fromModifiedUtf8(throwableLine(object))));
  if (object && object->kind == Kind::kThrowable && method == &throwableGetMessage)
    return object->message.empty() ? nullptr
                                   : newLocalRef(newString(fromModifiedUtf8(object->message)));
  logFault("CallObjectMethod supports only the methods that describe an exception");
  return nullptr;
}

jobject JNICALL callObjectMethod(JNIEnv*, jobject objectRef, jmethodID methodId, ...) {
  return callObject(objectRef, methodId);
}

jobject JNICALL callObjectMethodV(JNIEnv*, jobject objectRef, jmethodID methodId, va_list) {
  return callObject(objectRef, methodId);
}

void callVoid(jobject objectRef, jmethodID methodId, jobject printerRef) {
  enterEnv("CallVoidMethod");
  Object* throwable = expect(objectRef, Kind::kThrowable, "CallVoidMethod", "a throwable");
  if (!throwable || reinterpret_cast<Method*>(methodId) != &printStackTrace) {
    logFault("CallVoidMethod supports only Throwable.printStackTrace(PrintWriter)");
    return;
  }
  Object* printer = expect(printerRef, Kind::kPrinter, "CallVoidMethod", "a PrintWriter");
  if (printer)
    printer->target->chars += fromModifiedUtf8(throwableLine(throwable) + "\r\n");
}

void JNICALL callVoidMethod(JNIEnv*, jobject objectRef, jmethodID methodId, ...) {
  va_list arguments;
  va_start(arguments, methodId);
  jobject printerRef = va_arg(arguments, jobject);
  va_end(arguments);
  callVoid(objectRef, methodId, printerRef);
}

void JNICALL callVoidMethodV(JNIEnv*, jobject objectRef, jmethodID methodId, va_list arguments) {
  callVoid(objectRef, methodId, va_arg(arguments, jobject));
}

jboolean JNICALL isInstanceOf(JNIEnv*, jobject objectRef, jclass classRef) {
  enterEnv("IsInstanceOf");
  Object* object = objectOf(objectRef, "IsInstanceOf");
  Object* type = expect(classRef, Kind::kClass, "IsInstanceOf", "a class");
  if (!object || !type)
    return JNI_FALSE;
  if (type->name == "java/lang/Object")
    return JNI_TRUE;
  // The double's exceptions are of the classes they name, and no other.
  std::string dotted = type->name;
  for (char& c : dotted) {
    if (c == '/')
      c = '.';
  }
  return object->kind == Kind::kThrowable && object->name == dotted ? JNI_TRUE : JNI_FALSE;
}

jstring JNICALL newStringUtf(JNIEnv*, const char* bytes) {
  enterEnv("NewStringUTF");
  if (!bytes)
    return nullptr;
  if (!spendStringBudget())
    return nullptr;
  return static_cast<jstring>(newLocalRef(newString(fromModifiedUtf8(bytes))));
}

jsize JNICALL getStringUtfLength(JNIEnv*, jstring stringRef) {
  enterEnv("GetStringUTFLength");
  Object* string = expect(stringRef, Kind::kString, "GetStringUTFLength", "a string");
  return string ? static_cast<jsize>(toModifiedUtf8(string->chars).size()) : 0;
}

JNINativeInterface_ makeTable() {
  JNINativeInterface_ table = {};
#define PELLWORTH_UNIMPLEMENTED(name)                                                   \
  table.name = &Unimplemented<decltype(table.name),                                     \
                              offsetof(JNINativeInterface_, name) / sizeof(void*)>::call;
  PELLWORTH_JNI_SLOTS(PELLWORTH_UNIMPLEMENTED)
#undef PELLWORTH_UNIMPLEMENTED
  table.GetVersion = getVersion;
  table.FindClass = findClassFunction;
  table.ExceptionOccurred = exceptionOccurred;
  table.ExceptionDescribe = exceptionDescribe;
  table.ExceptionClear = exceptionClear;
  table.ExceptionCheck = exceptionCheck;
  table.DeleteLocalRef = deleteLocalRefFunction;
  table.GetMethodID = getMethodId;
  table.GetStaticMethodID = getStaticMethodId;
  table.NewObject = newObject;
  table.NewObjectV = newObjectV;
  table.NewObjectA = newObjectA;
  table.NewByteArray = newByteArrayFunction;
  table.NewString = newStringFunction;
  table.SetByteArrayRegion = setByteArrayRegion;
  table.NewObjectArray = newObjectArrayFunction;
  table.SetObjectArrayElement = setObjectArrayElement;
  table.GetStringUTFChars = getStringUtfChars;
  table.ReleaseStringUTFChars = releaseStringUtfChars;
  table.CallStaticObjectMethod = callStaticObjectMethod;
  table.CallStaticObjectMethodV = callStaticObjectMethodV;
  table.CallStaticObjectMethodA = callStaticObjectMethodA;
  table.CallStaticVoidMethod = callStaticVoidMethod;
  table.CallStaticVoidMethodV = callStaticVoidMethodV;
  table.CallStaticVoidMethodA = callStaticVoidMethodA;
  table.IsAssignableFrom = isAssignableFrom;
  table.Throw = throwFunction;
  table.CallObjectMethod = callObjectMethod;
  table.CallObjectMethodV = callObjectMethodV;
  table.CallVoidMethod = callVoidMethod;
  table.CallVoidMethodV = callVoidMethodV;
  table.IsInstanceOf = isInstanceOf;
  table.NewStringUTF = newStringUtf;
  table.GetStringUTFLength = getStringUtfLength;
  return table;
}

#define PELLWORTH_COUNT_SLOT(name) +1
static_assert((0 PELLWORTH_JNI_SLOTS(PELLWORTH_COUNT_SLOT) + 4) * sizeof(void*) ==
                  sizeof(JNINativeInterface_),
              "every slot of the JNIEnv table has a function");
#undef PELLWORTH_COUNT_SLOT

// System.exit and Runtime.halt, from any thread: the VM ends the process
// with the status at once; nothing returns to the launcher, DestroyJavaVM is
// never called. (There are no shutdown hooks to run here.)
[[noreturn]] void endProcess(const char* how, int status) {
  // The line has to be written first, as ExitProcess does not return.
  logEvent(std::string(how) + " status=" + number(status));
  ExitProcess(static_cast<UINT>(status));
}

// What a new thread is given: its own copy of the step, so that it does not depend on the caller's
// variables.
struct ProgramThread {
  MainStep step;
  std::string name;  // "Thread-0", as a VM names threads it was not told a name for
};

DWORD WINAPI programThread(void* parameter) {
  ProgramThread* thread = static_cast<ProgramThread*>(parameter);
  Sleep(thread->step.milliseconds);
  // An exiter ends the process from here even while main is still running, and "thread ended" is
  // not logged. With 500 and 3 it sleeps for 500 ms and then logs "exit status=3".
  if (thread->step.action == MainStep::kExiterThread)
    endProcess("exit", thread->step.status);
  if (thread->step.action == MainStep::kThrowerThread) {
    // The default uncaught-exception handler: the description on the error
    // output, and the thread ends; the VM and its exit status go on.
    writeErrorOutput("Exception in thread \"" + thread->name +
                     "\" java.lang.RuntimeException: thrown by " + thread->name + "\r\n");
    logEvent("thread threw java.lang.RuntimeException");
  }
  logEvent("thread ended");
  return 0;
}

void startProgramThread(const MainStep& step) {
  static int started = 0;
  // The counter is static and goes up with each thread, so the first is Thread-0 and the next
  // Thread-1, across all the steps of a main.
  ProgramThread* thread = new ProgramThread{step, "Thread-" + number(started++)};
  HANDLE handle = CreateThread(nullptr, 0, programThread, thread, 0, nullptr);
  if (handle)
    vm.programThreads.push_back(handle);
  // The new thread is already running, so with a short sleep its own lines can come before this
  // one.
  logEvent("thread started ms=" + number(static_cast<long>(step.milliseconds)));
}

// A program's frame as a toolkit shows one: a visible top-level window on a
// thread of its own that serves it for as long as the process lasts.
DWORD WINAPI frameThread(void* ready) {
  WNDCLASSA frameClass = {};
  frameClass.lpfnWndProc = DefWindowProcA;
  frameClass.hInstance = GetModuleHandleA(nullptr);
  frameClass.lpszClassName = "PellworthDoubleFrame";
  RegisterClassA(&frameClass);
  HWND frame = CreateWindowExA(0, "PellworthDoubleFrame", "Double frame", WS_OVERLAPPEDWINDOW,
                               40, 40, 200, 120, nullptr, nullptr, frameClass.hInstance, nullptr);
  if (frame)
    ShowWindow(frame, SW_SHOWNORMAL);
  SetEvent(static_cast<HANDLE>(ready));
  MSG message;
  while (frame && GetMessageA(&message, nullptr, 0, 0) > 0)
    DispatchMessageA(&message);
  return 0;
}

void showFrame() {
  HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, frameThread, ready, 0, nullptr);
  if (thread) {
    WaitForSingleObject(ready, INFINITE);
    CloseHandle(thread);
  }
  CloseHandle(ready);
  logEvent("window shown");
}

// Waits up to `milliseconds` for this process's splash to go: how long it
// took, or that it is still up.
void watchSplash(unsigned long milliseconds) {
  unsigned long long start = GetTickCount64();
  unsigned long long waited = 0;
  while (splashWindowPresent(true) && waited < milliseconds) {
    Sleep(10);
    waited = GetTickCount64() - start;
  }
  bool visible = splashWindowPresent(true);
  logEvent(std::string("splash visible=") + (visible ? "1" : "0") +
           " ms=" + number(static_cast<long>(waited)));
}

}  // namespace

JNIEnv* theEnv() {
  // Both are built on the first call and live until the process ends, so every caller gets the
  // same pointer.
  static JNINativeInterface_ table = makeTable();
  static JNIEnv_ env = {&table};
  return &env;
}

void enterEnv(const char* function, bool allowedPending) {
  // Faults are only recorded and the calling function carries on. The first two are alternatives,
  // while the check for a pending exception is separate, so one call can log two faults.
  if (!vm.created || vm.destroyed)
    logFault(std::string(function) + " called without a VM");
  else if (!vm.attached || GetCurrentThreadId() != vm.mainThreadId)
    logFault(std::string(function) + " called on a thread that is not attached");
  if (!allowedPending && pendingException())
    logFault(std::string(function) + " called with an exception pending");
}

void runMain(Object* mainClass, Object* arguments) {
  std::string line = "main class=" + escape(mainClass->name, true) + " args=" +
                     (arguments ? number(static_cast<long>(arguments->elements.size())) : "null") +
                     " locals=" + number(liveLocalRefCount());
  logEvent(line);
  if (arguments) {
    for (size_t i = 0; i < arguments->elements.size(); ++i) {
      Object* element = arguments->elements[i];
      if (element && element->kind == Kind::kString) {
        logEvent("arg " + number(static_cast<long>(i)) + " " + escape(encodeAnsi(element->chars)));
        std::string units;
        for (wchar_t unit : element->chars) {
          char hex[8];
          std::snprintf(hex, sizeof(hex), " %04X", static_cast<unsigned>(unit) & 0xFFFF);
          units += hex;
        }
        logEvent("argunits " + number(static_cast<long>(i)) + units);
      } else
        logEvent("nullarg " + number(static_cast<long>(i)));
    }
  }
  logEvent(std::string("splash visible=") + (splashWindowPresent(true) ? "1" : "0"));
  std::string classes;
  int windows = windowCount(&classes);
  logEvent("windows count=" + number(windows) + " classes=" + escape(classes, true));

  for (const MainStep& step : mainClass->mainSteps) {
    if (step.action == MainStep::kSleep) {
      Sleep(step.milliseconds);
    } else if (step.action == MainStep::kPrint || step.action == MainStep::kWarn) {
      // println: the line separator of Windows.
      if (step.action == MainStep::kPrint)
        writeStandardOutput(step.word + "\r\n");
      else
        writeErrorOutput(step.word + "\r\n");
    } else if (step.action == MainStep::kEcho) {
      std::string line;
      writeStandardOutput((readStandardInputLine(&line) ? line : std::string("null")) + "\r\n");
    } else if (step.action == MainStep::kThread || step.action == MainStep::kExiterThread ||
               step.action == MainStep::kThrowerThread) {
      startProgramThread(step);
    } else if (step.action == MainStep::kWindow) {
      showFrame();
    } else if (step.action == MainStep::kWatchSplash) {
      watchSplash(step.milliseconds);
    } else if (step.action == MainStep::kExit) {
      endProcess("exit", step.status);
    } else if (step.action == MainStep::kHalt) {
      endProcess("halt", step.status);
    } else {
      std::string dotted = mainClass->name;
      for (char& c : dotted) {
        if (c == '/')
          c = '.';
      }
      raise("java.lang.RuntimeException", "thrown by " + dotted + ".main");
      return;
    }
  }
  logEvent("returned");
}

}  // namespace jvm_double
