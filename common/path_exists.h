#ifndef PELLWORTH_COMMON_PATH_EXISTS_H_
#define PELLWORTH_COMMON_PATH_EXISTS_H_

// True when a directory search for `path`, used as it is, yields an entry of
// any kind. Asked, where it answers the same, of the file's attributes alone.
bool pathExists(const char* path);

// Whether the last character is a backslash; a double-byte character whose
// trail byte is 0x5C is not one.
bool endsInBackslash(const char* text);

#endif  // PELLWORTH_COMMON_PATH_EXISTS_H_
