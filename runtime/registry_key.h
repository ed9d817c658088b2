#ifndef PELLWORTH_RUNTIME_REGISTRY_KEY_H_
#define PELLWORTH_RUNTIME_REGISTRY_KEY_H_

#include <windows.h>

#include "base/ansi_string.h"
#include "base/string_list.h"
#include "base/win32_handles.h"

// HKEY_LOCAL_MACHINE\path with KEY_READ and `view`; none on any error. The
// launcher passes kOwnRegistryView (nothing added to KEY_READ), so that each
// build sees the view of its own bitness (the 32-bit launcher the 32-bit
// view, the 64-bit one the 64-bit view); KEY_WOW64_32KEY or KEY_WOW64_64KEY
// read the view of a launcher of the other bitness.
const REGSAM kOwnRegistryView = 0;
RegistryKey openKeyForReading(const char* path, REGSAM view);
// The same under another hive (HKEY_CURRENT_USER).
RegistryKey openKeyForReading(HKEY hive, const char* path, REGSAM view);

// A subkey of an open key, KEY_READ and `view` likewise; none when `parent`
// is none.
// Relative to the parent, a name of the longest length (255 characters) opens
// where the full path from the hive would pass the ANSI functions' limit.
RegistryKey openSubkeyForReading(const RegistryKey& parent, const char* name, REGSAM view);

// The key's direct subkey names into `names` (emptied first), in the
// registry's order of enumeration; empty for none. The first failing
// enumeration ends the list. False, the list empty, when memory for a name
// ran short: a list without it could crown a lower version.
bool readSubkeyNames(const RegistryKey& key, StringList* names);

// The value's data as text up to its first zero byte, whatever its type (never
// expanded), and `found`; not found for none, a missing or empty value or a
// failed read, `text` then unchanged. False only when memory ran short.
bool readStringValue(const RegistryKey& key, const char* valueName, AnsiString* text,
                     bool* found);

#endif  // PELLWORTH_RUNTIME_REGISTRY_KEY_H_
