#include "check/checks/java_option_check.h"

namespace {

bool startsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// What to write in its place, "" where the launcher has no such thing.
std::string insteadOf(const JavaOptionRewrite& rewrite, const JarOption& jar) {
  const std::string& option = rewrite.option;
  if (option == "-jar") {
    std::string instead = "name the jar in Class Path (Class Path=" + classPathSettingOf(jar) + ")";
    if (!jar.mainClass.empty())
      return instead + " and the Main-Class of its manifest in Main Class (Main Class=" +
             jar.mainClass + ")";
    if (jar.manifestRead)
      return instead + " and its main class in Main Class: its manifest names no Main-Class";
    return instead + " and the Main-Class of its manifest in Main Class (the jar's manifest "
                     "could not be read here)";
  }
  if (startsWith(option, "@"))
    return "write the options of " + option.substr(1) + " in Virtual Machine Parameters";
  if (startsWith(option, "-J"))
    return "write " + option.substr(2) + " without -J";
  if (option == "--source")
    return "compile the program and name its class in Main Class: the launcher runs classes";
  if (option == "-d32" || option == "-d64")
    return std::string("use the ") + (option == "-d32" ? "32" : "64") +
           "-bit launcher, which loads only a runtime of that bitness";
  return "";
}

}  // namespace

const char* javaOptionRuleName(JavaOptionRule rule) {
  switch (rule) {
    case JavaOptionRule::kValueFollows: return "joined";
    case JavaOptionRule::kClassPath: return "classPath";
    case JavaOptionRule::kVmVariant: return "vmVariant";
    case JavaOptionRule::kMainModule: return "mainModule";
    case JavaOptionRule::kSplash: return "splash";
    case JavaOptionRule::kJavaCommandOnly: return "javaCommandOnly";
  }
  return "";
}

bool checkJavaOptions(const PlanRecord& plan, const JarOption& jar, Findings* findings) {
  bool refused = false;
  for (const JavaOptionRewrite& rewrite : plan.javaOptions) {
    std::string written = rewrite.option + (rewrite.value.empty() ? "" : " " + rewrite.value);
    if (rewrite.rule == JavaOptionRule::kJavaCommandOnly) {
      std::string instead = insteadOf(rewrite, jar);
      findings->problem(FindingKind::kJavaCommandOption,
                        "VM option " + written + " is the java command's own, and the VM "
                        "refuses it" + (instead.empty() ? "; leave it out" : ": " + instead));
      refused = true;
    } else if (rewrite.rule == JavaOptionRule::kMainModule) {
      size_t slash = rewrite.value.find('/');
      std::string named = slash == std::string::npos ? "" : rewrite.value.substr(slash + 1);
      for (char& c : named) {
        if (c == '.')
          c = '/';
      }
      if (!named.empty() && named != plan.mainClass)
        findings->problem(FindingKind::kMainModuleClass,
                          written + " names the class " + rewrite.value.substr(slash + 1) +
                              ", but the launcher runs Main Class " + plan.mainClass +
                              ": only the module is taken from it");
    }
  }
  return refused;
}
