#ifndef PELLWORTH_CHECK_LAUNCHER_FACTS_H_
#define PELLWORTH_CHECK_LAUNCHER_FACTS_H_

#include <stdint.h>

#include <string>

#include "check/formats/dpi_awareness.h"
#include "check/formats/brand_reader.h"

enum class LauncherKind : unsigned char {
  kGui,
  // The console twin: no splash, and the message written to standard error
  // in place of the box.
  kConsole,
};

// The launcher that the check is asked about, read once from its image and
// its path, and handed to everything that needs it.
struct LauncherFacts {
  std::wstring path;         // full and long, as a double-click gives it
  std::string modulePath;    // as the launcher's module path would be (ANSI)
  std::string folder;        // its folder, ending in a backslash
  uint16_t machine = 0;      // kMachineI386 or kMachineAmd64
  LauncherKind kind = LauncherKind::kGui;
  bool signedImage = false;  // carries an Authenticode signature (not verified)
  bool hasManifest = false;
  DpiAwareness dpi;          // what the manifest declares about DPI
  std::string downloadPage;  // its download page resource, "" without one that a build writes
  LauncherBrand brand;       // its version details, icon and manifest identity
};

// The facts of the launcher at `launcher` (as given, against the current
// folder). False with `usageError` when there is no such file or it is no PE
// image of i386 or AMD64.
bool readLauncherFacts(const std::string& launcher, LauncherFacts* facts, std::string* usageError);

#endif  // PELLWORTH_CHECK_LAUNCHER_FACTS_H_
