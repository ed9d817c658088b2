#ifndef PELLWORTH_COMMON_PATH_EXISTS_H_
#define PELLWORTH_COMMON_PATH_EXISTS_H_

// True when a directory search for `path`, used as it is, yields an entry of
// any kind.
bool pathExists(const char* path);

#endif  // PELLWORTH_COMMON_PATH_EXISTS_H_
