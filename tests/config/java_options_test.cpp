#include "config/java_options.h"

#include <windows.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "config/class_path_wildcards.h"
#include "gtest/gtest.h"
#include "tests/support/string_items.h"

namespace {

using Tokens = std::vector<std::string>;

// The folders that the fake lister knows, with their files as the file
// system would give them (in no particular order).
std::map<std::string, Tokens> folders = {
    {"lib\\", {"b.jar", "A.JAR", "notes.txt", "c.Jar", "a.jar", "jar", ".jar", "x.jar.bak"}},  // ".jar" is one, as for java
    {"C:\\App\\lib\\", {"z.jar", "Y.jar"}},
    {"", {"here.jar"}},
    {"empty\\", {"readme.txt"}},
};

bool listFake(const char* folder, StringList* names) {
  auto found = folders.find(folder);
  if (found == folders.end())
    return true;
  for (const std::string& name : found->second) {
    if (!names->append(name.c_str()))
      return false;
  }
  return true;
}

struct Read {
  Tokens options;
  VmVariantOrder order = VmVariantOrder::kUsual;
  std::vector<std::string> told;  // each fact: rule, option, value, passed
  std::string variantOption;
};

class Recorder : public LaunchObserver {
 public:
  explicit Recorder(Read* read) : read_(read) {}
  void javaOption(const JavaOptionFact& fact) override {
    read_->told.push_back(std::to_string(static_cast<int>(fact.rule)) + " " + fact.option + "|" +
                          fact.value + "|" + fact.passed);
  }
  void vmLibraryOrder(const VmLibraryOrderFact& fact) override {
    read_->variantOption = fact.option;
  }

 private:
  Read* read_;
};

Read readOptions(const Tokens& parameters) {
  StringList options;
  options.append("-Djava.class.path=app.jar");
  for (const std::string& token : parameters)
    options.append(token.c_str());
  Read read;
  Recorder recorder(&read);
  EXPECT_TRUE(rewriteJavaOptions(&options, 1, listFake, &recorder, &read.order));
  read.options = itemsOf(options);
  return read;
}

TEST(ReadJavaOptions, RewritesWhatOnlyTheJavaCommandReads) {
  const struct {
    Tokens parameters;
    Tokens options;  // after the settings' own class path
  } cases[] = {
      {{}, {}},
      {{"-Xmx512m", "-Dx=1", "-ea", "-XX:+UseG1GC"}, {"-Xmx512m", "-Dx=1", "-ea", "-XX:+UseG1GC"}},
      // Two-token module options become one; the = forms pass as they are.
      {{"--add-opens", "java.base/java.lang=ALL-UNNAMED", "-Xss2m"},
       {"--add-opens=java.base/java.lang=ALL-UNNAMED", "-Xss2m"}},
      {{"--add-exports", "a/b=c", "--add-reads", "a=b", "--add-modules", "app", "--limit-modules",
        "java.base", "--enable-native-access", "ALL-UNNAMED"},
       {"--add-exports=a/b=c", "--add-reads=a=b", "--add-modules=app",
        "--limit-modules=java.base", "--enable-native-access=ALL-UNNAMED"}},
      {{"-p", "mods", "--module-path", "more", "--upgrade-module-path", "up", "--patch-module",
        "m=p"},
       {"--module-path=mods", "--module-path=more", "--upgrade-module-path=up",
        "--patch-module=m=p"}},
      {{"--add-opens=java.base/java.io=ALL-UNNAMED", "--module-path=mods"},
       {"--add-opens=java.base/java.io=ALL-UNNAMED", "--module-path=mods"}},
      // With nothing after it, the option stays as written: the VM refuses it.
      {{"-Xmx1g", "--add-opens"}, {"-Xmx1g", "--add-opens"}},
      {{"-p"}, {"-p"}},
      // The class path options, in their place: the last class path wins.
      {{"-cp", "x.jar", "-Da=1"}, {"-Djava.class.path=x.jar", "-Da=1"}},
      {{"-classpath", "a;b", "--class-path", "c", "--class-path=d"},
       {"-Djava.class.path=a;b", "-Djava.class.path=c", "-Djava.class.path=d"}},
      {{"-cp", "lib\\*;extra"}, {"-Djava.class.path=lib\\.jar;lib\\A.JAR;lib\\a.jar;lib\\b.jar;lib\\c.Jar;extra"}},
      {{"-cp"}, {"-cp"}},
      {{"--class-path="}, {"-Djava.class.path="}},
      // -server and -client go; -splash: goes.
      {{"-server", "-Xmx512m", "-client"}, {"-Xmx512m"}},
      {{"-splash:images\\s.png", "-Da=1"}, {"-Da=1"}},
      // The main module; the main class stays the settings'.
      {{"-m", "app/app.Main"}, {"-Djdk.module.main=app"}},
      {{"--module", "app", "--module=other/x.Y"},
       {"-Djdk.module.main=app", "-Djdk.module.main=other"}},
      {{"-m"}, {"-m"}},
      // Only the java command knows these: they stay as written, with the
      // token they take.
      {{"-jar", "app.jar", "-version", "@argfile", "-J-Xmx1m", "-XshowSettings:all"},
       {"-jar", "app.jar", "-version", "@argfile", "-J-Xmx1m", "-XshowSettings:all"}},
      // A value is taken as a value, never as an option.
      {{"--add-opens", "-server"}, {"--add-opens=-server"}},
      {{"-jar", "-cp", "x"}, {"-jar", "-cp", "x"}},
      // Names are exact: letter case and look-alikes pass as written.
      {{"-CP", "x", "-Server", "-cpx", "--add-opensx", "y"}, {"-CP", "x", "-Server", "-cpx",
                                                             "--add-opensx", "y"}},
  };
  for (const auto& c : cases) {
    Read read = readOptions(c.parameters);
    Tokens expected = {"-Djava.class.path=app.jar"};
    expected.insert(expected.end(), c.options.begin(), c.options.end());
    EXPECT_EQ(read.options, expected) << "from " << ::testing::PrintToString(c.parameters);
  }
}

TEST(ReadJavaOptions, TheLastVariantOptionChoosesTheOrder) {
  const struct {
    Tokens parameters;
    VmVariantOrder order;
    const char* option;
  } cases[] = {
      {{"-Xmx1g"}, VmVariantOrder::kUsual, ""},
      {{"-server"}, VmVariantOrder::kServerFirst, "-server"},
      {{"-client"}, VmVariantOrder::kUsual, "-client"},
      {{"-server", "-client"}, VmVariantOrder::kUsual, "-client"},
      {{"-client", "-Da=1", "-server"}, VmVariantOrder::kServerFirst, "-server"},
  };
  for (const auto& c : cases) {
    Read read = readOptions(c.parameters);
    EXPECT_EQ(read.order, c.order) << ::testing::PrintToString(c.parameters);
    EXPECT_EQ(read.variantOption, c.option) << ::testing::PrintToString(c.parameters);
  }
}

TEST(ReadJavaOptions, TellsEachRewriteWithWhatWasWrittenAndWhatIsPassed) {
  Read read = readOptions({"-server", "--add-opens", "a=b", "-cp", "x", "-m", "app/app.Main",
                           "-splash:s.png", "-jar", "app.jar", "--version", "-Xmx1g"});
  EXPECT_EQ(read.told, (Tokens{"2 -server||", "0 --add-opens|a=b|--add-opens=a=b",
                               "1 -cp|x|-Djava.class.path=x",
                               "3 -m|app/app.Main|-Djdk.module.main=app", "4 -splash:s.png||",
                               "5 -jar|app.jar|", "5 --version||"}));
}

TEST(ExpandClassPathWildcards, ListsTheJarsOfAFolderInNameOrder) {
  const struct {
    const char* written;
    const char* expanded;
  } cases[] = {
      {"lib\\*", "lib\\.jar;lib\\A.JAR;lib\\a.jar;lib\\b.jar;lib\\c.Jar"},
      {"first.jar;C:\\App\\lib\\*;last", "first.jar;C:\\App\\lib\\Y.jar;C:\\App\\lib\\z.jar;last"},
      {"*", "here.jar"},
      // A slash separates too; the lister knows no folder "lib/".
      {"lib/*", ""},
      // A folder without jars, or a missing one, gives no entry at all.
      {"empty\\*;a.jar", "a.jar"},
      {"a.jar;missing\\*", "a.jar"},
      {"missing\\*", ""},
      // A * anywhere else stays as written, and so does an empty entry.
      {"lib\\*.jar;lib*;lib\\*\\x;a;;b", "lib\\*.jar;lib*;lib\\*\\x;a;;b"},
      {"", ""},
      {"a.jar", "a.jar"},
  };
  for (const auto& c : cases) {
    AnsiString expanded;
    EXPECT_TRUE(expandClassPathWildcards(c.written, static_cast<int>(strlen(c.written)), listFake,
                                         &expanded));
    EXPECT_STREQ(expanded.c_str(), c.expanded) << "from " << c.written;
  }
}

TEST(ExpandClassPathWildcards, ABackslashThatEndsADoubleByteCharacterIsNoSeparator) {
  // Only under a double-byte code page is 0x95 0x5C one character.
  if (GetACP() != 932)
    GTEST_SKIP() << "needs code page 932";
  folders["\x95"] = {"wrong.jar"};
  AnsiString expanded;
  EXPECT_TRUE(expandClassPathWildcards("\x95\\*", 3, listFake, &expanded));
  EXPECT_STREQ(expanded.c_str(), "\x95\\*");
}

}  // namespace
