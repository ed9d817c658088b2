#ifndef PELLWORTH_PE_UTF8_H_
#define PELLWORTH_PE_UTF8_H_

#include <string>

// The tools' text conversions, for the UTF-16 texts of an image's resources.

// UTF-8 as UTF-16; false for bytes that are not well-formed UTF-8 (an
// overlong form, a surrogate, a sequence cut short, beyond U+10FFFF).
bool utf8ToUtf16(const std::string& text, std::u16string* units);

// Zero-terminated UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(const char16_t* units);

#endif  // PELLWORTH_PE_UTF8_H_
