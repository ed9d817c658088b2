#ifndef PELLWORTH_CHECK_TEXT_ENCODING_H_
#define PELLWORTH_CHECK_TEXT_ENCODING_H_

#include <string>

#include "check/formats/byte_source.h"

// ANSI code page text (the launcher's) to UTF-8.
std::string ansiToUtf8(const std::string& ansi);

// ANSI text as the VM's GetStringUTFChars gives it back after the launcher
// made a Java string of it: modified UTF-8 (a supplementary character as two
// three-byte surrogates, a zero character as two bytes).
std::string ansiToModifiedUtf8(const std::string& ansi);

// Whether the bytes hold non-ASCII text that forms valid UTF-8, such as a
// file saved as UTF-8 by a current editor.
bool looksLikeUtf8(const Bytes& bytes);

#endif  // PELLWORTH_CHECK_TEXT_ENCODING_H_
