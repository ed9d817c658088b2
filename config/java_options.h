#ifndef PELLWORTH_CONFIG_JAVA_OPTIONS_H_
#define PELLWORTH_CONFIG_JAVA_OPTIONS_H_

#include "base/ansi_string.h"
#include "base/string_list.h"
#include "common/folder_listing.h"
#include "common/launch_observer.h"
#include "common/runtime_layout.h"

// What a class path follows in its VM option.
extern const char kClassPathOption[];

// Rewrites the options of `options` from `first` on (the VM parameters as
// split) the way the java command reads its own before they reach the VM,
// and tells each rewrite: the two-token module options become one
// (--add-opens X as --add-opens=X, -p X as --module-path=X); -cp X,
// -classpath X, --class-path X and --class-path=X become the class path
// option with X's wildcards expanded; -m M[/C] and --module M[/C] become
// -Djdk.module.main=M; -server and -client go, and set `order` (the last one
// counts); -splash:... goes. Every other option stays as written, in order,
// a java-command-only one (-jar, -version, @file, ...) told as such. False
// when memory ran short: `options` is then not to be used.
bool rewriteJavaOptions(StringList* options, int first, FolderLister list,
                        LaunchObserver* observer, VmVariantOrder* order);

// Appends the class path `value` (`length` bytes) to `option`, its wildcard
// entries expanded through `list`, and tells the expansion when there was
// one. False when memory ran short.
bool appendClassPath(const char* value, int length, FolderLister list, LaunchObserver* observer,
                     AnsiString* option);

#endif  // PELLWORTH_CONFIG_JAVA_OPTIONS_H_
