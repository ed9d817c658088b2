#include "check/checks/module_names.h"

#include "gtest/gtest.h"

namespace {

TEST(ModuleNames, AutomaticNamesAsTheModuleSystemGivesThem) {
  const struct {
    const char* file;
    const char* name;
  } cases[] = {
      {"commons-lang3-3.12.0.jar", "commons.lang3"}, {"josm.jar", "josm"},
      {"foo_bar--baz.jar", "foo.bar.baz"},           {"-x-.jar", "x"},
      {"javafx-controls-21-win.jar", "javafx.controls.21.win"}, {"app-1.jar", "app"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(automaticModuleName(c.file), c.name) << c.file;
}

TEST(ModuleNames, TheReleaseFilesModulesLine) {
  std::vector<std::string> modules;
  EXPECT_TRUE(releaseModules("JAVA_VERSION=\"17.0.9\"\r\nMODULES=\"java.base java.desktop\"\r\n",
                             &modules));
  EXPECT_EQ(modules, (std::vector<std::string>{"java.base", "java.desktop"}));
  EXPECT_TRUE(releaseModules("MODULES=java.base", &modules));
  EXPECT_EQ(modules, std::vector<std::string>{"java.base"});
  EXPECT_FALSE(releaseModules("JAVA_VERSION=\"1.8.0_392\"\n", &modules));
  EXPECT_TRUE(modules.empty());
}

TEST(ModuleNames, TheModulesThatOptionsName) {
  std::vector<NamedModule> named = modulesNamedBy(
      {"-Djava.class.path=app.jar", "--add-modules=javafx.controls,ALL-MODULE-PATH,,javafx.fxml",
       "--limit-modules=java.base,ALL-SYSTEM", "-Djdk.module.main=app", "--add-opens=a/b=c"});
  std::vector<std::string> names;
  for (const NamedModule& module : named)
    names.push_back(module.name);
  EXPECT_EQ(names, (std::vector<std::string>{"javafx.controls", "javafx.fxml", "java.base", "app"}));
  EXPECT_EQ(named[3].option, "-Djdk.module.main=app");
}

}  // namespace
