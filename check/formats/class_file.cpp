#include "check/formats/class_file.h"

#include <vector>

#include "common/java_version.h"

namespace {

const uint32_t kMagic = 0xCAFEBABE;
const uint32_t kStatic = 0x0008;
const char kMainName[] = "main";
const char kMainDescriptor[] = "([Ljava/lang/String;)V";
const char kNoArgumentsDescriptor[] = "()V";
const uint32_t kPrivate = 0x0002;
const uint32_t kInterface = 0x0200;
const uint32_t kAbstract = 0x0400;

enum Tag {
  kUtf8 = 1,
  kInteger = 3,
  kFloat = 4,
  kLong = 5,
  kDouble = 6,
  kClass = 7,
  kString = 8,
  kFieldRef = 9,
  kMethodRef = 10,
  kInterfaceMethodRef = 11,
  kNameAndType = 12,
  kMethodHandle = 15,
  kMethodType = 16,
  kDynamic = 17,
  kInvokeDynamic = 18,
  kModule = 19,
  kPackage = 20,
};

class Reader {
 public:
  explicit Reader(const Bytes& bytes) : bytes_(bytes) {}
  bool skip(size_t count) {
    if (count > bytes_.size() - at_)
      return failed_ = true, false;
    at_ += count;
    return true;
  }
  uint32_t u1() { return have(1) ? bytes_[at_++] : 0; }
  uint32_t u2() {
    if (!have(2))
      return 0;
    uint32_t value = be16(&bytes_[at_]);
    at_ += 2;
    return value;
  }
  uint32_t u4() {
    if (!have(4))
      return 0;
    uint32_t value = be32(&bytes_[at_]);
    at_ += 4;
    return value;
  }
  std::string text(size_t length) {
    if (!have(length))
      return std::string();
    std::string value(reinterpret_cast<const char*>(&bytes_[at_]), length);
    at_ += length;
    return value;
  }
  bool failed() const { return failed_; }

 private:
  bool have(size_t count) {
    if (failed_ || count > bytes_.size() - at_)
      return failed_ = true, false;
    return true;
  }
  const Bytes& bytes_;
  size_t at_ = 0;
  bool failed_ = false;
};

struct Constant {
  uint32_t tag = 0;
  uint32_t index = 0;  // a Class constant's name
  std::string text;    // a Utf8 constant
};

// What the methods say about main, for MainForm's bits and the constructor.
struct MainMethods {
  bool staticMain = false;
  unsigned otherMains = 0;
  bool usableConstructor = false;
};

void noteMethod(uint32_t access, const std::string& name, const std::string& descriptor,
                MainMethods* found) {
  bool isStatic = (access & kStatic) != 0;
  bool withArguments = descriptor == kMainDescriptor;
  if (name == "<init>" && descriptor == kNoArgumentsDescriptor && !(access & kPrivate))
    found->usableConstructor = true;
  if (name != kMainName || (!withArguments && descriptor != kNoArgumentsDescriptor))
    return;
  if (isStatic && withArguments) {
    found->staticMain = true;
    return;
  }
  if (access & kPrivate)
    return;
  MainForm form = withArguments ? MainForm::kInstanceWithArguments
                  : isStatic    ? MainForm::kStaticWithoutArguments
                                : MainForm::kInstanceWithoutArguments;
  found->otherMains |= 1u << static_cast<unsigned>(form);
}

bool skipMembers(Reader* reader, const std::vector<Constant>& pool, MainMethods* methods) {
  uint32_t count = reader->u2();
  for (uint32_t i = 0; i < count && !reader->failed(); ++i) {
    uint32_t access = reader->u2();
    uint32_t name = reader->u2();
    uint32_t descriptor = reader->u2();
    if (methods && name < pool.size() && descriptor < pool.size() && pool[name].tag == kUtf8 &&
        pool[descriptor].tag == kUtf8)
      noteMethod(access, pool[name].text, pool[descriptor].text, methods);
    uint32_t attributes = reader->u2();
    for (uint32_t a = 0; a < attributes && !reader->failed(); ++a) {
      reader->u2();
      reader->skip(reader->u4());
    }
  }
  return !reader->failed();
}

bool className(const std::vector<Constant>& pool, uint32_t index, std::string* name) {
  if (index == 0 || index >= pool.size() || pool[index].tag != kClass)
    return false;
  uint32_t text = pool[index].index;
  if (text == 0 || text >= pool.size() || pool[text].tag != kUtf8)
    return false;
  *name = pool[text].text;
  return true;
}

}  // namespace

bool readClassFile(const Bytes& bytes, ClassFile* classFile, std::string* error) {
  Reader reader(bytes);
  if (reader.u4() != kMagic) {
    *error = "not a class file (no 0xCAFEBABE)";
    return false;
  }
  ClassFile parsed;
  parsed.minorVersion = static_cast<int>(reader.u2());
  parsed.majorVersion = static_cast<int>(reader.u2());
  uint32_t poolCount = reader.u2();
  // Grown as the constants are read, not to the count the file claims: a
  // short file that claims 65535 of them costs no more than it holds.
  std::vector<Constant> pool(1);
  for (uint32_t i = 1; i < poolCount && !reader.failed(); ++i) {
    pool.emplace_back();
    Constant& constant = pool.back();
    constant.tag = reader.u1();
    switch (constant.tag) {
      case kUtf8:
        constant.text = reader.text(reader.u2());
        break;
      case kClass:
      case kString:
      case kMethodType:
      case kModule:
      case kPackage:
        constant.index = reader.u2();
        break;
      case kMethodHandle:
        reader.skip(3);
        break;
      case kInteger:
      case kFloat:
      case kFieldRef:
      case kMethodRef:
      case kInterfaceMethodRef:
      case kNameAndType:
      case kDynamic:
      case kInvokeDynamic:
        reader.skip(4);
        break;
      case kLong:
      case kDouble:
        reader.skip(8);
        // Takes two slots; the second is no constant.
        if (++i < poolCount)
          pool.emplace_back();
        break;
      default:
        *error = "unknown constant tag " + std::to_string(constant.tag);
        return false;
    }
  }
  uint32_t access = reader.u2();
  uint32_t thisClass = reader.u2();
  uint32_t superClass = reader.u2();
  reader.skip(2ull * reader.u2());  // interfaces
  MainMethods methods;
  if (reader.failed() || !skipMembers(&reader, pool, nullptr) ||
      !skipMembers(&reader, pool, &methods)) {
    *error = "class file cut short";
    return false;
  }
  // The class's own attributes: module-info.class names its module in one.
  uint32_t attributes = reader.u2();
  for (uint32_t a = 0; a < attributes && !reader.failed(); ++a) {
    uint32_t name = reader.u2();
    uint32_t length = reader.u4();
    if (name < pool.size() && pool[name].tag == kUtf8 && pool[name].text == "Module" &&
        length >= 2) {
      uint32_t module = reader.u2();
      if (module < pool.size() && pool[module].tag == kModule &&
          pool[module].index < pool.size() && pool[pool[module].index].tag == kUtf8)
        parsed.moduleName = pool[pool[module].index].text;
      length -= 2;
    }
    reader.skip(length);
  }
  if (!className(pool, thisClass, &parsed.name) ||
      (superClass != 0 && !className(pool, superClass, &parsed.superName))) {
    *error = "class names damaged";
    return false;
  }
  parsed.hasStaticMain = methods.staticMain;
  parsed.otherMains = methods.otherMains;
  parsed.instantiable = methods.usableConstructor && !(access & (kAbstract | kInterface));
  *classFile = parsed;
  return true;
}

namespace {

// Java 1.2 read 46, and every feature release since adds one: 52 is 8.
const int kClassVersionOfRelease0 = 44;

}  // namespace

int newestClassVersion(int featureRelease) {
  return kClassVersionOfRelease0 + featureRelease;
}

int featureReleaseOfClassVersion(int majorVersion) {
  return majorVersion - kClassVersionOfRelease0;
}
