#include "config/java_options.h"

#include "base/platform.h"
#include "config/class_path_wildcards.h"

const char kClassPathOption[] = "-Djava.class.path=";

namespace {

// Taken as two tokens, passed as one: the name, "=", the value.
const char* const kValueFollowsOptions[] = {
    "--add-opens", "--add-exports", "--add-reads", "--add-modules", "--module-path",
    "--upgrade-module-path", "--patch-module", "--limit-modules", "--enable-native-access",
    nullptr};
const char kModulePathShort[] = "-p";
const char kModulePath[] = "--module-path";
const char* const kClassPathOptions[] = {"-cp", "-classpath", "--class-path", nullptr};
const char kClassPathJoined[] = "--class-path=";
const char* const kModuleOptions[] = {"-m", "--module", nullptr};
const char kModuleJoined[] = "--module=";
const char kMainModuleOption[] = "-Djdk.module.main=";
const char kServer[] = "-server";
const char kClient[] = "-client";
const char kSplash[] = "-splash:";
// Only the java command knows these; the first four take the next token.
const char* const kJavaCommandOptions[] = {
    "-jar", "--describe-module", "-d", "--source",
    "-version", "--version", "-showversion", "--show-version", "--dry-run", "--help", "-help",
    "-?", "--list-modules", "--validate-modules", "-d32", "-d64", nullptr};
// Counts the leading entries of kJavaCommandOptions that take a value, so the order of that table
// matters: a new option with a value goes among the first and raises this number.
const int kJavaCommandOptionsWithValue = 4;
const char* const kJavaCommandPrefixes[] = {"-XshowSettings", "@", "-J", nullptr};

// The index of `option` in `names`, or -1.
int indexIn(const char* const* names, const char* option) {
  for (int i = 0; names[i]; ++i) {
    if (compareText(names[i], option) == 0)
      return i;
  }
  return -1;
}

bool startsWith(const char* text, const char* prefix) {
  while (*prefix && *text == *prefix) {
    ++text;
    ++prefix;
  }
  return !*prefix;
}

bool hasPrefixIn(const char* const* prefixes, const char* option) {
  for (int i = 0; prefixes[i]; ++i) {
    if (startsWith(option, prefixes[i]))
      return true;
  }
  return false;
}

// -Djdk.module.main= and the module of `value`, which may go on with "/C".
bool mainModuleOption(const char* value, AnsiString* passed) {
  // With "app.mod/com.x.Main" only "app.mod" is kept; without a slash the whole value is.
  int length = 0;
  while (value[length] && value[length] != '/')
    ++length;
  return passed->assign(kMainModuleOption) && passed->append(value, length);
}

}  // namespace

bool appendClassPath(const char* value, int length, FolderLister list, LaunchObserver* observer,
                     AnsiString* option) {
  // The option already holds its prefix, so only the text from here on is compared and told.
  int start = option->length();
  // Room for it as written, at once: a long class path grows no step at a time.
  if (!option->reserve(start + length) ||
      !expandClassPathWildcards(value, length, list, option))
    return false;
  // Taken after the appending, which may move the option's buffer.
  const char* expanded = option->c_str() + start;
  // Equal length does not prove that nothing changed: "x\*;y\*" has 7 bytes, and so has "y\a.jar",
  // its expansion when x holds no jars and y only a.jar.
  if (observer && (option->length() - start != length || compareText(expanded, value) != 0))
    observe(observer, &LaunchObserver::classPathExpansion, ClassPathExpansionFact{value, expanded});
  return true;
}

bool rewriteJavaOptions(StringList* options, int first, FolderLister list,
                        LaunchObserver* observer, VmVariantOrder* order) {
  const char* variantOption = "";
  for (int i = first; i < options->count();) {
    const char* option = options->at(i).c_str();
    const char* value = i + 1 < options->count() ? options->at(i + 1).c_str() : nullptr;
    JavaOptionRule rule = JavaOptionRule::kValueFollows;
    AnsiString passed;
    bool takesValue = true;
    bool ok = true;
    if (indexIn(kValueFollowsOptions, option) >= 0 || compareText(option, kModulePathShort) == 0) {
      const char* name = compareText(option, kModulePathShort) == 0 ? kModulePath : option;
      ok = !value || (passed.assign(name) && passed.append('=') && passed.append(value));
    } else if (indexIn(kClassPathOptions, option) >= 0 || startsWith(option, kClassPathJoined)) {
      rule = JavaOptionRule::kClassPath;
      takesValue = !startsWith(option, kClassPathJoined);
      const char* path = takesValue ? value : option + sizeof(kClassPathJoined) - 1;
      ok = !path || (passed.assign(kClassPathOption) &&
                     appendClassPath(path, textLength(path), list, observer, &passed));
    } else if (indexIn(kModuleOptions, option) >= 0 || startsWith(option, kModuleJoined)) {
      rule = JavaOptionRule::kMainModule;
      takesValue = !startsWith(option, kModuleJoined);
      const char* module = takesValue ? value : option + sizeof(kModuleJoined) - 1;
      ok = !module || mainModuleOption(module, &passed);
    } else if (compareText(option, kServer) == 0 || compareText(option, kClient) == 0) {
      rule = JavaOptionRule::kVmVariant;
      takesValue = false;
      variantOption = option[1] == 's' ? kServer : kClient;
      *order = option[1] == 's' ? VmVariantOrder::kServerFirst : VmVariantOrder::kUsual;
    } else if (startsWith(option, kSplash)) {
      rule = JavaOptionRule::kSplash;
      takesValue = false;
    } else {
      int known = indexIn(kJavaCommandOptions, option);
      if (known < 0 && !hasPrefixIn(kJavaCommandPrefixes, option)) {
        ++i;
        continue;
      }
      rule = JavaOptionRule::kJavaCommandOnly;
      takesValue = known >= 0 && known < kJavaCommandOptionsWithValue;
    }
    if (!ok)
      return false;
    if (!value)
      takesValue = false;
    bool removed = rule == JavaOptionRule::kVmVariant || rule == JavaOptionRule::kSplash;
    bool rewritten = !passed.empty();
    // One that needs a value and has none stays as written: the VM refuses it.
    if (rule != JavaOptionRule::kJavaCommandOnly && !removed && !rewritten) {
      ++i;
      continue;
    }
    observe(observer, &LaunchObserver::javaOption,
            JavaOptionFact{rule, option, takesValue ? value : "", passed.c_str()});
    if (rule == JavaOptionRule::kJavaCommandOnly) {
      i += takesValue ? 2 : 1;
      continue;
    }
    if (removed) {
      options->removeAt(i);
      continue;
    }
    options->at(i) = static_cast<AnsiString&&>(passed);
    if (takesValue)
      options->removeAt(i + 1);
    ++i;
  }
  observe(observer, &LaunchObserver::vmLibraryOrder, VmLibraryOrderFact{*order, variantOption});
  return true;
}
