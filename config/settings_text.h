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
// The rules, as measured under Wine's implementation of the API (the
// differential test holds them to it; Windows' own cannot run here):
//  - text: ANSI, or UTF-8 / UTF-16 LE / UTF-16 BE after their byte order
//    mark; a line ends at LF or CR; a NUL ends a name or value where it
//    stands;
//  - every line and name is stripped of blanks at both ends: ASCII's (space,
//    tab, CR, LF, VT, FF) and ^Z, not the no-break space nor Unicode's other
//    spaces;
//  - "[" begins a section header, whose name runs to the line's last "]"
//    (text after it is dropped); a "[" line without "]" is a key line; a
//    section name of blanks alone is that of the lines before any header;
//  - a key line is "name = value"; a line without "=" is a key without a
//    value, which reads as "";
//  - there are no comments: ";x=1" is the key ";x";
//  - names compare without regard to ASCII letter case; only the first
//    section of the name is searched, and in it the first key wins;
//  - one pair of like quotes (' or ") around the whole value goes;
//  - the value comes through readSetting's buffer, grown from 256
//    characters while the API fills it whole (see copyEntry).
// Where Windows is known to read otherwise (not measured here): its profile
// functions take a UTF-8 byte order mark for ANSI text, so its three bytes
// begin the first line and a header there is no header; Wine, and so this
// reader, read such a file as UTF-8.
// Characters of a Unicode file reach code page 1252 by Windows' best fit,
// "?" where there is none. False only when memory ran short, with `value`
// empty.
bool readSettingText(const unsigned char* bytes, size_t size, const char* section,
                     const char* key, AnsiString* value);

#endif  // PELLWORTH_CONFIG_SETTINGS_TEXT_H_
