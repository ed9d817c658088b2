#ifndef PELLWORTH_COMMON_RUNTIME_LAYOUT_H_
#define PELLWORTH_COMMON_RUNTIME_LAYOUT_H_

#include "base/ansi_string.h"

// How a Java runtime's home folder is laid out. Folders end in a backslash;
// these are relative to the home (or, for the private runtime, to the
// launcher's folder).

// The file whose presence makes a folder a runtime home.
extern const char kRuntimeMark[];
// The launcher folder's subfolder that may hold a private runtime.
extern const char kPrivateRuntimeFolder[];

// The VM libraries, in the order in which they are taken.
const int kVmLibraryCount = 4;
extern const char* const kVmLibraries[kVmLibraryCount];

// The order in which a runtime's VM libraries are tried: as above, or, as
// the java command's -server asks, the server library first.
enum class VmVariantOrder { kUsual, kServerFirst };

// The index in kVmLibraries of the library tried `attempt`th in `order`.
int vmLibraryIndex(VmVariantOrder order, int attempt);

// The runtime's bin folder for a VM library path that chooseVmLibrary made
// (<home> followed by one of kVmLibraries); empty for any other path.
AnsiString vmLibraryBinFolder(const char* vmLibraryPath);

#endif  // PELLWORTH_COMMON_RUNTIME_LAYOUT_H_
