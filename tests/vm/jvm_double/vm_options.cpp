#include "double_state.h"

#include <cstring>

namespace jvm_double {

namespace {

bool startsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool isOneOf(const char* text, const char* const* names) {
  for (; *names; ++names) {
    if (std::strcmp(text, *names) == 0)
      return true;
  }
  return false;
}

// A memory size as HotSpot takes it: digits, then at most one unit letter.
bool isSize(const char* text) {
  if (!(*text >= '0' && *text <= '9'))
    return false;
  while (*text >= '0' && *text <= '9')
    ++text;
  if (*text && std::strchr("kKmMgGtT", *text))
    ++text;
  return *text == '\0';
}

// An assertion switch, alone or with ":" and a package or class.
bool isAssertionSwitch(const char* option) {
  static const char* const kSwitches[] = {"-ea", "-da", "-enableassertions",
                                          "-disableassertions", nullptr};
  static const char* const kSystemSwitches[] = {"-esa", "-dsa", "-enablesystemassertions",
                                                "-disablesystemassertions", nullptr};
  if (isOneOf(option, kSwitches) || isOneOf(option, kSystemSwitches))
    return true;
  for (const char* const* name = kSwitches; *name; ++name) {
    size_t length = std::strlen(*name);
    if (std::strncmp(option, *name, length) == 0 && option[length] == ':')
      return true;
  }
  return false;
}

// -XX:+Name, -XX:-Name and -XX:Name=value; the names are not checked.
bool isAdvancedOption(const char* option) {
  const char* rest = option + 4;
  if (*rest == '+' || *rest == '-')
    return rest[1] != '\0';
  const char* equals = std::strchr(rest, '=');
  return equals && equals != rest;
}

bool isExtraOption(const char* option) {
  static const char* const kFlags[] = {
      "-Xint", "-Xmixed", "-Xcomp", "-Xbatch", "-Xrs", "-Xnoclassgc", "-Xdebug", "-Xdiag",
      "-Xfuture", "-Xnoagent", "-Xinternalversion", "-Xcheck:jni", "-Xlog", "-Xverify",
      "-Xshare:auto", "-Xshare:on", "-Xshare:off", "-Xshare:dump", nullptr};
  static const char* const kSized[] = {"-Xmx", "-Xms", "-Xmn", "-Xss", "-Xmaxjitcodesize",
                                       nullptr};
  static const char* const kWithValue[] = {"-Xlog:", "-Xloggc:", "-Xverify:",
                                           "-Xbootclasspath/a:", nullptr};
  if (isOneOf(option, kFlags))
    return true;
  for (const char* const* prefix = kSized; *prefix; ++prefix) {
    if (startsWith(option, *prefix))
      return isSize(option + std::strlen(*prefix));
  }
  for (const char* const* prefix = kWithValue; *prefix; ++prefix) {
    if (startsWith(option, *prefix))
      return option[std::strlen(*prefix)] != '\0';
  }
  if (startsWith(option, "-XX:"))
    return isAdvancedOption(option);
  return false;
}

}  // namespace

// The module options that HotSpot takes in their one-token form only, each
// with a value after the "=" (the two-token forms are the java command's).
bool isModuleOption(const char* option) {
  static const char* const kWithValue[] = {
      "--add-opens=", "--add-exports=", "--add-reads=", "--add-modules=", "--module-path=",
      "--upgrade-module-path=", "--patch-module=", "--limit-modules=", "--enable-native-access=",
      nullptr};
  for (const char* const* prefix = kWithValue; *prefix; ++prefix) {
    if (startsWith(option, *prefix))
      return option[std::strlen(*prefix)] != '\0';
  }
  return std::strcmp(option, "--enable-preview") == 0;
}

bool isRecognizedOption(const char* option) {
  static const char* const kVerbose[] = {"-verbose", "-verbose:class", "-verbose:gc",
                                         "-verbose:jni", "-verbose:module", nullptr};
  // The hook options, which a VM takes with a function in extraInfo.
  static const char* const kHooks[] = {"exit", "abort", "vfprintf", nullptr};
  if (startsWith(option, "-D"))
    return option[2] != '\0' && option[2] != '=';
  if (startsWith(option, "-X"))
    return isExtraOption(option);
  return isAssertionSwitch(option) || isOneOf(option, kVerbose) || isOneOf(option, kHooks) ||
         isModuleOption(option);
}

}  // namespace jvm_double
