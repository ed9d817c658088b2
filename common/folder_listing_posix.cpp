/*
 * Reads a folder with readdir and asks stat about a name before listing it, so that only regular
 * files get in.
 */
#include "common/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

const char kClassPathSeparator = ':';

bool endsInFolderSeparator(const char* text, int length) {
  return length > 0 && text[length - 1] == '/';
}

bool listFolderFiles(const char* folder, StringList* names) {
  DIR* directory = opendir(*folder ? folder : ".");
  if (!directory)
    return true;
  bool complete = true;
  while (dirent* entry = readdir(directory)) {
    AnsiString path;
    struct stat status;
    if (!path.assign(folder) || !path.append(entry->d_name)) {
      complete = false;
      break;
    }
    // stat follows links: a link to a file is listed, and one that leads nowhere is passed over.
    if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        !names->append(entry->d_name)) {
      complete = false;
      break;
    }
  }
  closedir(directory);
  return complete;
}
