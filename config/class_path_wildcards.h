#ifndef PELLWORTH_CONFIG_CLASS_PATH_WILDCARDS_H_
#define PELLWORTH_CONFIG_CLASS_PATH_WILDCARDS_H_

#include "base/ansi_string.h"
#include "common/folder_listing.h"

// Appends `classPath` (`length` bytes) to `expanded` as the java command
// expands it: an entry that is "*" or ends in a folder separator and "*"
// stands for the jars of that folder (names ending in .jar in any letter
// case, not in subfolders), in name order with letter case ignored, each the
// entry with its "*" replaced by the name; a folder without jars gives no
// entry. Every other entry, a "*" elsewhere in it too, stays as written.
// False when memory ran short.
bool expandClassPathWildcards(const char* classPath, int length, FolderLister list,
                              AnsiString* expanded);

#endif  // PELLWORTH_CONFIG_CLASS_PATH_WILDCARDS_H_
