#include "check/formats/class_file.h"

#include "gtest/gtest.h"
#include "tests/check/byte_builder.h"

namespace {

struct Shape {
  uint32_t major = 52;
  uint32_t mainAccess = 0x0009;  // public static
  std::string mainDescriptor = "([Ljava/lang/String;)V";
  bool superClass = true;
};

// A class app/Main extends java/lang/Object, with a long constant (two slots),
// a method handle, one field and the method `main`.
Bytes classFile(const Shape& shape = Shape()) {
  ByteBuilder b;
  b.be32(0xCAFEBABE).be16(0).be16(shape.major);
  b.be16(11);                                           // constants 1..10
  b.u8(1).be16(8).text("app/Main");                     // 1
  b.u8(7).be16(1);                                      // 2: class app/Main
  b.u8(1).be16(16).text("java/lang/Object");            // 3
  b.u8(7).be16(3);                                      // 4: class java/lang/Object
  b.u8(5).be32(0).be32(42);                             // 5 and 6: a long
  b.u8(1).be16(4).text("main");                         // 7
  b.u8(1).be16(static_cast<uint32_t>(shape.mainDescriptor.size())).text(shape.mainDescriptor);
  b.u8(15).u8(6).be16(2);                               // 9: a method handle
  b.u8(18).be16(0).be16(0);                             // 10: invokedynamic
  b.be16(0x0021).be16(2).be16(shape.superClass ? 4 : 0);
  b.be16(1).be16(2);                                    // one interface
  b.be16(1).be16(0x0008).be16(7).be16(8).be16(1).be16(1).be32(2).be16(0);  // a field "main"
  b.be16(1).be16(shape.mainAccess).be16(7).be16(8).be16(1).be16(1).be32(3).text("abc");
  b.be16(0);                                            // no attributes of the class
  return b.result();
}

ClassFile read(const Bytes& bytes) {
  ClassFile result;
  std::string error;
  EXPECT_TRUE(readClassFile(bytes, &result, &error)) << error;
  return result;
}

TEST(ClassFile, ReadsVersionNamesAndTheStaticMain) {
  ClassFile parsed = read(classFile());
  EXPECT_EQ(parsed.majorVersion, 52);
  EXPECT_EQ(parsed.name, "app/Main");
  EXPECT_EQ(parsed.superName, "java/lang/Object");
  EXPECT_TRUE(parsed.hasStaticMain);

  // Only a method counts, static, of that descriptor; a field of the name does not.
  Shape instance;
  instance.mainAccess = 0x0001;
  EXPECT_FALSE(read(classFile(instance)).hasStaticMain);
  Shape other;
  other.mainDescriptor = "([Ljava/lang/String;)I";
  EXPECT_FALSE(read(classFile(other)).hasStaticMain);
  Shape object;
  object.superClass = false;
  object.major = 65;
  ClassFile root = read(classFile(object));
  EXPECT_EQ(root.superName, "");
  EXPECT_EQ(root.majorVersion, 65);
}

// The other main methods, as Java 25 launches them: one bit for each form,
// none for a private one; this class has no constructor, so no object of it
// can be made.
TEST(ClassFile, ReadsTheOtherMainForms) {
  const struct {
    uint32_t access;
    const char* descriptor;
    bool staticMain;
    unsigned forms;
  } cases[] = {
      {0x0009, "([Ljava/lang/String;)V", true, 0},
      {0x000A, "([Ljava/lang/String;)V", true, 0},  // private static: as ever
      {0x0001, "([Ljava/lang/String;)V", false, 1u << 1},
      {0x0000, "([Ljava/lang/String;)V", false, 1u << 1},
      {0x0008, "()V", false, 1u << 2},
      {0x0004, "()V", false, 1u << 3},
      {0x0002, "()V", false, 0},
      {0x000A, "()V", false, 0},
      {0x0001, "()I", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.access) + " " + c.descriptor);
    Shape shape;
    shape.mainAccess = c.access;
    shape.mainDescriptor = c.descriptor;
    ClassFile parsed = read(classFile(shape));
    EXPECT_EQ(parsed.hasStaticMain, c.staticMain);
    EXPECT_EQ(parsed.otherMains, c.forms);
    EXPECT_FALSE(parsed.instantiable);
  }
}

TEST(ClassFile, DamageIsAnError) {
  const Bytes good = classFile();
  // The pool holds 86 bytes from offset 10; this_class follows the access flags.
  const size_t thisClass = 10 + 86 + 2;
  ASSERT_EQ(good[thisClass + 1], 2);
  struct Case {
    const char* name;
    size_t length;  // of the start kept; 0 for all of it
    size_t patchAt;  // the byte set to `value`, when not 0
    uint8_t value;
    const char* error;
  } cases[] = {
      {"no magic", 0, 3, 0xBF, "not a class file (no 0xCAFEBABE)"},
      {"three bytes", 3, 0, 0, "not a class file (no 0xCAFEBABE)"},
      {"cut inside the pool", 30, 0, 0, "class file cut short"},
      {"cut inside a method's attribute", good.size() - 4, 0, 0, "class file cut short"},
      {"unknown tag", 0, 10 + 11, 2, "unknown constant tag 2"},
      {"this class a Utf8 constant", 0, thisClass + 1, 1, "class names damaged"},
      {"super class out of the pool", 0, thisClass + 3, 40, "class names damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = good;
    if (c.length)
      bytes.resize(c.length);
    if (c.patchAt)
      bytes[c.patchAt] = c.value;
    ClassFile result;
    std::string error;
    EXPECT_FALSE(readClassFile(bytes, &result, &error));
    EXPECT_EQ(error, c.error);
  }
}

// module-info.class of "module acme.core { requires java.desktop; }": the
// module is the Module attribute's, not the first Module constant.
TEST(ClassFile, TheModuleOfModuleInfo) {
  ByteBuilder b;
  b.be32(0xCAFEBABE).be16(0).be16(61).be16(9);
  b.u8(1).be16(11).text("module-info");   // 1
  b.u8(7).be16(1);                        // 2: class module-info
  b.u8(1).be16(12).text("java.desktop");  // 3
  b.u8(19).be16(3);                       // 4: module java.desktop
  b.u8(1).be16(9).text("acme.core");      // 5
  b.u8(19).be16(5);                       // 6: module acme.core
  b.u8(1).be16(6).text("Module");         // 7
  b.u8(1).be16(10).text("SourceFile");    // 8
  b.be16(0x8000).be16(2).be16(0).be16(0).be16(0).be16(0);
  b.be16(2).be16(8).be32(2).be16(5);      // SourceFile first
  b.be16(7).be32(8).be16(6).be16(0).be16(0).be16(0);
  ClassFile parsed = read(b.result());
  EXPECT_EQ(parsed.moduleName, "acme.core");
  EXPECT_EQ(read(classFile()).moduleName, "");
}

TEST(ClassFile, VersionsOfRuntimesAndClasses) {
  EXPECT_EQ(featureReleaseOf("1.8.0_392"), 8);
  EXPECT_EQ(featureReleaseOf("17.0.2"), 17);
  EXPECT_EQ(featureReleaseOf("none"), 0);
  EXPECT_EQ(newestClassVersion(8), 52);
  EXPECT_EQ(newestClassVersion(21), 65);
}

}  // namespace
