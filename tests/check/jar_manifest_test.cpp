#include "check/formats/jar_manifest.h"

#include "gtest/gtest.h"

namespace {

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

JarManifest read(const std::string& text) {
  JarManifest manifest;
  std::string error;
  EXPECT_TRUE(readJarManifest(bytesOf(text), &manifest, &error)) << error;
  return manifest;
}

TEST(JarManifest, ReadsTheMainSectionAsTheJdkDoes) {
  // What the jar tool writes: a 72-byte line and its continuation, CR LF.
  std::string opens =
      "java.base/java.lang java.base/java.util java.desktop/sun.awt java.base/sun.nio.ch";
  std::string written = "Add-Opens: " + opens;
  std::string folded = written.substr(0, 72) + "\r\n " + written.substr(72, 71) + "\r\n";
  if (written.size() > 143)
    folded += " " + written.substr(143) + "\r\n";
  JarManifest manifest = read("Manifest-Version: 1.0\r\n" + folded +
                              "main-class: app.Main\r\n\r\nName: app/\r\nMain-Class: other.Main\r\n");
  ASSERT_NE(manifest.attribute("Add-Opens"), nullptr);
  EXPECT_EQ(*manifest.attribute("add-opens"), opens);
  // Any letter case; the main section only.
  ASSERT_NE(manifest.attribute("Main-Class"), nullptr);
  EXPECT_EQ(*manifest.attribute("MAIN-CLASS"), "app.Main");
  EXPECT_EQ(manifest.attribute("Name"), nullptr);
  EXPECT_EQ(manifestWords(opens).size(), 4u);
}

TEST(JarManifest, LineEndsOfEveryKindAndNoneAtTheEnd) {
  for (const char* text : {"A: 1\nMain-Class: a.B", "A: 1\rMain-Class: a.B\r", "A: 1\r\nMain-Class: a.B\n",
                           "A: 1\r\nMain-Class: a.\r\n B"}) {
    SCOPED_TRACE(text);
    JarManifest manifest = read(text);
    ASSERT_EQ(manifest.attributes.size(), 2u);
    EXPECT_EQ(*manifest.attribute("main-class"), "a.B");
  }
  // An empty file, and one that ends its main section at once.
  EXPECT_TRUE(read("").attributes.empty());
  EXPECT_TRUE(read("\r\nMain-Class: a.B\r\n").attributes.empty());
  EXPECT_EQ(manifestWords("  a.jar  lib/b.jar ").size(), 2u);
}

TEST(JarManifest, ALineThatIsNoAttributeIsRefused) {
  const std::string longName(71, 'a');
  for (const std::string& text :
       {std::string("Main-Class app.Main\n"), std::string("Main-Class:app.Main\n"),
        std::string(": x\n"), std::string("Main Class: app.Main\n"),
        std::string("Main\0Class: a\n", 14), longName + ": x\n"}) {
    JarManifest manifest;
    std::string error;
    EXPECT_FALSE(readJarManifest(bytesOf(text), &manifest, &error)) << text;
    EXPECT_NE(error.find("invalid manifest line"), std::string::npos);
    EXPECT_TRUE(manifest.attributes.empty());
  }
}

}  // namespace
