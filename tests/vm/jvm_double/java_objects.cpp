#include "double_state.h"

#include <map>
#include <sstream>

namespace jvm_double {

namespace {

const unsigned long kReferenceMagic = 0x4A524546;  // "JREF"

// Local references are never freed: a handle stays recognisable after
// DeleteLocalRef, and a double lives only as long as one test process.
std::vector<Reference*> localRefs;
std::map<std::string, Object*> classes;
Object* pending = nullptr;

// Classes that the bootstrap loader has; they hide the class path.
const char* const kBuiltInClasses[] = {
    "java/lang/Object", "java/lang/String", "java/lang/Class", "java/lang/System",
    "java/lang/Thread", "java/lang/Throwable", "java/lang/Exception",
    "java/lang/RuntimeException", "java/lang/Error", "java/lang/NoClassDefFoundError",
    "java/lang/NoSuchMethodError", "java/lang/OutOfMemoryError",
    "java/lang/ClassNotFoundException", "java/lang/ExceptionInInitializerError",
    "java/io/StringWriter", "java/io/PrintWriter", nullptr};

Object* newClass(const std::string& name) {
  Object* object = new Object();
  object->kind = Kind::kClass;
  object->name = name;
  return object;
}

bool readWholeFile(const std::wstring& path, std::string* content) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0)
    content->append(buffer, got);
  CloseHandle(file);
  return true;
}

unsigned long littleEndian(const std::string& data, size_t at, int bytes) {
  unsigned long value = 0;
  for (int i = bytes - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(data[at + i]);
  return value;
}

// The stored entry `name` of the ZIP file `zip`: false when there is none, or
// it is compressed, or the directory does not hold together.
bool storedZipEntry(const std::string& zip, const std::string& name, std::string* data) {
  const size_t kEndSize = 22;
  size_t end = std::string::npos;
  for (size_t at = zip.size() >= kEndSize ? zip.size() - kEndSize + 1 : 0; at-- > 0;) {
    if (littleEndian(zip, at, 4) == 0x06054B50) {
      end = at;
      break;
    }
  }
  if (end == std::string::npos)
    return false;
  size_t count = littleEndian(zip, end + 10, 2);
  size_t at = littleEndian(zip, end + 16, 4);
  for (size_t i = 0; i < count; ++i) {
    if (at + 46 > zip.size() || littleEndian(zip, at, 4) != 0x02014B50)
      return false;
    size_t nameLength = littleEndian(zip, at + 28, 2);
    size_t next =
        at + 46 + nameLength + littleEndian(zip, at + 30, 2) + littleEndian(zip, at + 32, 2);
    if (at + 46 + nameLength <= zip.size() && zip.compare(at + 46, nameLength, name) == 0) {
      size_t local = littleEndian(zip, at + 42, 4);
      size_t size = littleEndian(zip, at + 20, 4);
      if (littleEndian(zip, at + 10, 2) != 0 || local + 30 > zip.size() ||
          littleEndian(zip, local, 4) != 0x04034B50)
        return false;
      size_t start =
          local + 30 + littleEndian(zip, local + 26, 2) + littleEndian(zip, local + 28, 2);
      if (start + size > zip.size())
        return false;
      *data = zip.substr(start, size);
      return true;
    }
    at = next;
  }
  return false;
}

// The class file of `name` from one class path entry, a folder or a jar.
bool readFromEntry(const std::wstring& entry, const std::string& name, std::string* content) {
  std::wstring jar = entry.substr(0, entry.size() - 1);
  DWORD attributes = GetFileAttributesW(jar.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    std::string zip;
    return readWholeFile(jar, &zip) && storedZipEntry(zip, name + ".class", content);
  }
  std::wstring relative = fromModifiedUtf8(name);
  for (wchar_t& c : relative) {
    if (c == L'/')
      c = L'\\';
  }
  return readWholeFile(entry + relative + L".class", content);
}

const char kClassFileMagic[] = "\xCA\xFE\xBA\xBE";
const char kDescriptionMark[] = "pellworth.double ";

// A real class file describes its class in the string constant that begins
// with the mark; false when it holds none.
bool descriptionInClassFile(const std::string& content, std::string* description) {
  size_t mark = content.find(kDescriptionMark);
  if (mark == std::string::npos || mark < 2)
    return false;
  // A Utf8 constant: its length in two bytes, big-endian, then its bytes.
  size_t length = (static_cast<unsigned char>(content[mark - 2]) << 8) |
                  static_cast<unsigned char>(content[mark - 1]);
  size_t markLength = sizeof(kDescriptionMark) - 1;
  if (length < markLength || mark + length > content.size())
    return false;
  *description = content.substr(mark + markLength, length - markLength);
  return true;
}

// The first non-empty line of a class file: "main" with steps ("sleeps N",
// "thread N", "throws", "exits S", "halts S", "exiter N S", "thrower N",
// "prints W", "warns W", "echoes", "window", "watchsplash N", in order), or
// "nomain" (optionally "quiet").
bool describeClass(const std::string& classFile, Object* object) {
  std::string content = classFile;
  if (classFile.compare(0, 4, kClassFileMagic) == 0 &&
      !descriptionInClassFile(classFile, &content))
    return false;
  std::istringstream lines(content);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word))
      continue;
    if (word == "fxapplication") {
      object->isFxApplication = true;
      object->launchMethod = {object, "launch", "(Ljava/lang/Class;[Ljava/lang/String;)V", true};
      return true;
    }
    if (word == "nomain") {
      while (words >> word) {
        if (word == "extends" && (words >> object->superName))
          continue;
        if (word != "quiet")
          return false;
        object->quietNoMain = true;
      }
      return true;
    }
    if (word != "main")
      return false;
    object->hasMain = true;
    while (words >> word) {
      MainStep step = {MainStep::kThrow, 0, 0, std::string()};
      if (word == "sleeps" || word == "thread" || word == "thrower" || word == "watchsplash") {
        step.action = word == "sleeps"        ? MainStep::kSleep
                      : word == "thread"      ? MainStep::kThread
                      : word == "watchsplash" ? MainStep::kWatchSplash
                                              : MainStep::kThrowerThread;
        if (!(words >> step.milliseconds))
          return false;
      } else if (word == "exits" || word == "halts") {
        step.action = word == "exits" ? MainStep::kExit : MainStep::kHalt;
        if (!(words >> step.status))
          return false;
      } else if (word == "exiter") {
        step.action = MainStep::kExiterThread;
        if (!(words >> step.milliseconds >> step.status))
          return false;
      } else if (word == "prints" || word == "warns") {
        step.action = word == "prints" ? MainStep::kPrint : MainStep::kWarn;
        if (!(words >> step.word))
          return false;
      } else if (word == "echoes") {
        step.action = MainStep::kEcho;
      } else if (word == "window") {
        step.action = MainStep::kWindow;
      } else if (word != "throws") {
        return false;
      }
      object->mainSteps.push_back(step);
    }
    object->mainMethod = {object, "main", "([Ljava/lang/String;)V", true};
    return true;
  }
  return false;
}

// Null when no entry holds the class, or (with *malformed set) when its file
// does not describe a class.
Object* loadFromClassPath(const std::string& name, bool* malformed) {
  std::vector<std::wstring> entries = vm.classPath;
  entries.insert(entries.end(), vm.modules.begin(), vm.modules.end());
  for (const std::wstring& entry : entries) {
    std::string content;
    if (!readFromEntry(entry, name, &content))
      continue;
    Object* object = newClass(name);
    if (!describeClass(content, object)) {
      *malformed = true;
      return nullptr;
    }
    return object;
  }
  return nullptr;
}

}  // namespace

Method stringFromBytes = {nullptr, "<init>", "([B)V", false};
Method systemGetProperty = {nullptr, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;",
                            true};

jobject newLocalRef(Object* object) {
  if (!object)
    return nullptr;
  Reference* reference = new Reference{kReferenceMagic, object, true};
  localRefs.push_back(reference);
  return reinterpret_cast<jobject>(reference);
}

Object* objectOf(jobject handle, const char* function) {
  if (!handle)
    return nullptr;
  Reference* reference = reinterpret_cast<Reference*>(handle);
  // Every handle that the double gives out is one of its own records.
  bool known = false;
  for (Reference* r : localRefs) {
    if (r == reference) {
      known = true;
      break;
    }
  }
  if (!known || reference->magic != kReferenceMagic) {
    logFault(std::string(function) + " got a handle that is no reference");
    return nullptr;
  }
  if (!reference->live) {
    logFault(std::string(function) + " used a deleted local reference");
    return nullptr;
  }
  return reference->object;
}

void deleteLocalRef(jobject handle, const char* function) {
  if (!handle)
    return;
  if (objectOf(handle, function))
    reinterpret_cast<Reference*>(handle)->live = false;
}

void endLocalRefs() {
  for (Reference* reference : localRefs)
    reference->live = false;
}

int liveLocalRefCount() {
  int count = 0;
  for (Reference* reference : localRefs)
    count += reference->live ? 1 : 0;
  return count;
}

Object* findClass(const char* name) {
  std::string key = name;
  auto known = classes.find(key);
  if (known != classes.end())
    return known->second;
  Object* object = nullptr;
  for (const char* const* builtIn = kBuiltInClasses; *builtIn; ++builtIn) {
    if (key == *builtIn)
      object = newClass(key);
  }
  bool malformed = false;
  // FindClass takes slashes; a dotted name is never found, nor one with an
  // empty part (a slash at either end, or two together), which the VM's class
  // loaders refuse where a path on disk would still lead to the file.
  bool wellFormed = !key.empty() && key.find('.') == std::string::npos && key.front() != '/' &&
                    key.back() != '/' && key.find("//") == std::string::npos;
  if (!object && wellFormed)
    object = loadFromClassPath(key, &malformed);
  if (!object) {
    raise(malformed ? "java.lang.ClassFormatError" : "java.lang.NoClassDefFoundError", key);
    return nullptr;
  }
  // A class loads only with its superclass.
  if (!object->superName.empty() && !findClass(object->superName.c_str()))
    return nullptr;
  classes[key] = object;
  return object;
}

bool isSubclass(Object* type, Object* super) {
  for (Object* at = type; at;) {
    if (at == super)
      return true;
    auto next = at->superName.empty() ? classes.end() : classes.find(at->superName);
    at = next == classes.end() ? nullptr : next->second;
  }
  return super->name == "java/lang/Object";
}

Object* stringClass() {
  return findClass("java/lang/String");
}

Object* newString(const std::wstring& chars) {
  Object* object = new Object();
  object->kind = Kind::kString;
  object->chars = chars;
  return object;
}

Object* newByteArray(int length) {
  Object* object = new Object();
  object->kind = Kind::kByteArray;
  object->bytes.assign(static_cast<size_t>(length), 0);
  return object;
}

Object* newObjectArray(int length, Object* elementClass, Object* initial) {
  Object* object = new Object();
  object->kind = Kind::kObjectArray;
  object->elementClass = elementClass;
  object->elements.assign(static_cast<size_t>(length), initial);
  return object;
}

void raise(const char* dottedClass, const std::string& message) {
  Object* object = new Object();
  object->kind = Kind::kThrowable;
  object->name = dottedClass;
  object->message = message;
  pending = object;
  logEvent(std::string("throw ") + dottedClass + " " + escape(message));
}

Object* pendingException() {
  return pending;
}

void clearPendingException() {
  pending = nullptr;
}

namespace {

std::wstring decode(UINT codePage, const std::vector<jbyte>& bytes) {
  if (bytes.empty())
    return std::wstring();
  const char* data = reinterpret_cast<const char*>(bytes.data());
  int size = static_cast<int>(bytes.size());
  int length = MultiByteToWideChar(codePage, 0, data, size, nullptr, 0);
  std::wstring chars(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, data, size, &chars[0], length);
  return chars;
}

}  // namespace

std::wstring decodeAnsi(const std::vector<jbyte>& bytes) {
  return decode(CP_ACP, bytes);
}

// Up to Java 17 the default charset on Windows is the system's ANSI code
// page; from Java 18 on it is UTF-8 (malformed bytes become U+FFFD).
std::wstring decodeWithDefaultCharset(const std::vector<jbyte>& bytes) {
  return decode(vm.utf8DefaultCharset ? CP_UTF8 : CP_ACP, bytes);
}

std::string encodeAnsi(const std::wstring& chars) {
  if (chars.empty())
    return std::string();
  int size = static_cast<int>(chars.size());
  int length = WideCharToMultiByte(CP_ACP, 0, chars.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, chars.data(), size, &bytes[0], length, nullptr, nullptr);
  return bytes;
}

// JNI's modified UTF-8: U+0000 as two bytes, each UTF-16 unit on its own.
std::string toModifiedUtf8(const std::wstring& chars) {
  std::string bytes;
  for (wchar_t c : chars) {
    unsigned unit = static_cast<unsigned>(c) & 0xFFFF;
    if (unit != 0 && unit < 0x80) {
      bytes += static_cast<char>(unit);
    } else if (unit < 0x800) {
      bytes += static_cast<char>(0xC0 | (unit >> 6));
      bytes += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      bytes += static_cast<char>(0xE0 | (unit >> 12));
      bytes += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return bytes;
}

std::wstring fromModifiedUtf8(const std::string& bytes) {
  std::wstring chars;
  for (size_t i = 0; i < bytes.size();) {
    unsigned char lead = static_cast<unsigned char>(bytes[i]);
    unsigned unit = lead;
    size_t length = 1;
    if (lead >= 0xE0 && i + 2 < bytes.size()) {
      unit = ((lead & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F);
      length = 3;
    } else if (lead >= 0xC0 && i + 1 < bytes.size()) {
      unit = ((lead & 0x1F) << 6) | (bytes[i + 1] & 0x3F);
      length = 2;
    }
    chars += static_cast<wchar_t>(unit);
    i += length;
  }
  return chars;
}

}  // namespace jvm_double
