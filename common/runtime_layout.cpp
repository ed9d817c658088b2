/*
 * Holds the relative paths inside a runtime folder and the order in which its VM libraries are
 * tried. vmLibraryBinFolder uses the same table backwards, from a library's full path to the bin
 * folder of its home.
 */
#include "common/runtime_layout.h"

#include "base/platform.h"

const char kRuntimeMark[] = "bin\\java.dll";
const char kPrivateRuntimeFolder[] = "jre\\";

// Client before server.
const char* const kVmLibraries[kVmLibraryCount] = {
    "bin\\client\\jvm.dll",
    "bin\\server\\jvm.dll",
    "bin\\classic\\jvm.dll",
    "bin\\hotspot\\jvm.dll",
};

// Attempts 0, 1, 2, 3 give 0, 1, 2, 3 in the usual order and 1, 0, 2, 3 otherwise.
int vmLibraryIndex(VmVariantOrder order, int attempt) {
  const int kServer = 1;
  if (order == VmVariantOrder::kUsual || attempt > kServer)
    return attempt;
  return attempt == 0 ? kServer : 0;
}

namespace {

const char kBinFolder[] = "bin\\";

// Byte for byte: the path ends in the very bytes that chooseVmLibrary appended
// to the home, so no character boundary needs finding.
bool endsWith(const char* text, int length, const char* suffix, int suffixLength) {
  if (suffixLength > length)
    return false;
  const char* tail = text + length - suffixLength;
  for (int i = 0; i < suffixLength; ++i) {
    if (tail[i] != suffix[i])
      return false;
  }
  return true;
}

}  // namespace

AnsiString vmLibraryBinFolder(const char* vmLibraryPath) {
  AnsiString folder;
  int length = textLength(vmLibraryPath);
  for (const char* library : kVmLibraries) {
    int libraryLength = textLength(library);
    if (endsWith(vmLibraryPath, length, library, libraryLength)) {
      int homeLength = length - libraryLength;
      if (!folder.assign(vmLibraryPath, homeLength) || !folder.append(kBinFolder))
        folder.clear();
      break;
    }
  }
  // Empty when no library matched and also when memory ran short.
  return folder;
}
