#ifndef PELLWORTH_BASE_ASCII_H_
#define PELLWORTH_BASE_ASCII_H_

// ASCII letter case, for the keywords, names and markup that are ASCII
// whatever the code page: no trail byte of a double-byte character is an
// ASCII letter's lower or upper case.
inline char toLowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline char toUpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A copy of a string of chars (std::string) with its capitals in lower case.
template <typename Text>
Text lowerAscii(Text text) {
  for (char& c : text)
    c = toLowerAscii(c);
  return text;
}

#endif  // PELLWORTH_BASE_ASCII_H_
