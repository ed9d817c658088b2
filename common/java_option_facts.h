#ifndef PELLWORTH_COMMON_JAVA_OPTION_FACTS_H_
#define PELLWORTH_COMMON_JAVA_OPTION_FACTS_H_

#include "common/runtime_layout.h"

// What the launch makes of the options that the java command reads itself,
// as told to a LaunchObserver. Every text is borrowed for the call only.

// How an option of the VM parameters reaches the VM.
enum class JavaOptionRule {
  // --add-opens X, -p X: the value follows as the next word; one option
  // --add-opens=X, --module-path=X
  kValueFollows,
  kClassPath,        // -cp X, --class-path=X: -Djava.class.path=X, its wildcards expanded
  kVmVariant,        // -server, -client: not passed; the VM library's order
  kMainModule,       // -m M[/C]: -Djdk.module.main=M
  kSplash,           // -splash:...: not passed; the splash is the settings'
  kJavaCommandOnly,  // -jar, -version, @file...: passed as written, and the VM refuses it
};

struct JavaOptionFact {
  JavaOptionRule rule;
  const char* option;  // as written
  const char* value;   // the token after it that it takes, "" for none
  const char* passed;  // what the VM gets in their place, "" for nothing
};

// A class path whose wildcard entries were expanded (the setting's or -cp's).
struct ClassPathExpansionFact {
  const char* written;
  const char* expanded;
};

// The order in which the chosen runtime's VM libraries are tried, and the
// -server or -client that set it ("" for none: the usual order).
struct VmLibraryOrderFact {
  VmVariantOrder order;
  const char* option;
};

#endif  // PELLWORTH_COMMON_JAVA_OPTION_FACTS_H_
