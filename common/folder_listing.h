#ifndef PELLWORTH_COMMON_FOLDER_LISTING_H_
#define PELLWORTH_COMMON_FOLDER_LISTING_H_

#include "base/string_list.h"

// What the platform says about folders and class paths; a half per platform.

// What separates the entries of a class path: ';' on Windows, ':' elsewhere.
extern const char kClassPathSeparator;

// Whether the `length` bytes of `text` end in a folder separator (on Windows
// a backslash or a slash, never the trail byte of a double-byte character).
bool endsInFolderSeparator(const char* text, int length);

// Appends the names of the files (not the folders) directly in `folder`,
// which is "" for the current folder or ends in a separator, in the order the
// file system gives them. A folder that is missing or cannot be read gives
// none. False when memory ran short.
bool listFolderFiles(const char* folder, StringList* names);

// What lists a folder: listFolderFiles, or a test's own.
typedef bool (*FolderLister)(const char* folder, StringList* names);

#endif  // PELLWORTH_COMMON_FOLDER_LISTING_H_
