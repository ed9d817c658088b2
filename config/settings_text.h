#ifndef PELLWORTH_CONFIG_SETTINGS_TEXT_H_
#define PELLWORTH_CONFIG_SETTINGS_TEXT_H_

#include <stddef.h>

#include "base/ansi_string.h"

// The settings file read without the profile functions: the value of
// `key` in `section` of the file's `size` bytes, as readSetting gets it from
// GetPrivateProfileStringA (its buffer grown until the value fits), in the
// ANSI code page 1252. The launcher keeps calling the API; this is for the
// tools, which must foresee what it reads where it cannot be called.
//
// The rules, as measured under Wine's implementation of the API:
//  - text: ANSI, or UTF-8 / UTF-16 LE / UTF-16 BE after their byte order
//    mark; lines end at LF only (a CR is a blank, so a file of CR-only line
//    ends is one line); a NUL ends a name or value where it stands;
//  - every line is stripped of blanks at both ends (space, tab, CR, VT, FF,
//    ^Z, no-break space and the other Unicode spaces);
//  - "[" begins a section header, whose name runs to the line's last "]" as
//    it stands (blanks inside the brackets stay; text after "]" is dropped);
//    a "[" line without "]" is a key line;
//  - a key line is "name = value", blanks around both dropped; a line
//    without "=" is a key without a value, which reads as "";
//  - there are no comments: ";x=1" is the key ";x";
//  - names compare without regard to ASCII letter case; the first section
//    of the name is the only one searched, and in it the first key wins;
//  - one pair of like quotes (' or ") around the whole value goes.
// A character that code page 1252 cannot hold (from a Unicode file) reads
// as "?". False only when memory ran short, with `value` empty.
bool readSettingText(const unsigned char* bytes, size_t size, const char* section,
                     const char* key, AnsiString* value);

#endif  // PELLWORTH_CONFIG_SETTINGS_TEXT_H_
