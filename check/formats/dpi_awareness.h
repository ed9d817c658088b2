#ifndef PELLWORTH_CHECK_DPI_AWARENESS_H_
#define PELLWORTH_CHECK_DPI_AWARENESS_H_

#include <string>

// The awareness that Windows gives a process.
enum class DpiMode : unsigned char { kUnaware, kSystem, kPerMonitor, kPerMonitorV2 };

// What an exe's manifest declares about DPI, and what Windows 10 (1607 on)
// makes of it.
struct DpiAwareness {
  bool dpiAwareFound = false;      // the 2005 element
  std::string dpiAware;            // its text, trimmed
  bool dpiAwarenessFound = false;  // the 2016 element
  std::string dpiAwareness;
  // The first value of dpiAwareness that Windows knows, or without that
  // element dpiAware's (true: system; true/pm or per monitor: perMonitor);
  // unaware otherwise.
  DpiMode effective = DpiMode::kUnaware;
};

// The DPI settings of a manifest's XML text (empty: no manifest).
DpiAwareness dpiAwarenessOfManifest(const std::string& manifest);

#endif  // PELLWORTH_CHECK_DPI_AWARENESS_H_
