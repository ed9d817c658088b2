#ifndef PELLWORTH_BASE_ANSI_CHARACTERS_H_
#define PELLWORTH_BASE_ANSI_CHARACTERS_H_

// Character by character through ANSI text, where a double-byte code page
// makes one character of two bytes: CharNextA and GetStringTypeExA of the
// thread's locale in the product; in the native build the multibyte encoding
// of the user's locale (LC_CTYPE from the environment), as ansiToUtf16 reads it.

// The character after the one at `text`; `text` itself at the terminator,
// which is never stepped over.
const char* nextCharacter(const char* text);

// Whether the byte at `text`, taken as a character of its own, is white space.
bool isSpaceCharacter(const char* text);

#endif  // PELLWORTH_BASE_ANSI_CHARACTERS_H_
