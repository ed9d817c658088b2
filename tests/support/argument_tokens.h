#ifndef PELLWORTH_TESTS_SUPPORT_ARGUMENT_TOKENS_H_
#define PELLWORTH_TESTS_SUPPORT_ARGUMENT_TOKENS_H_

#include <string>
#include <vector>

// Walks `text` along the tokens that splitArguments made of it: each one
// stands there as it is, either quoted (the closing quote missing only at the
// very end) or up to a space or the end, and only spaces lie between them. So
// no byte is lost, added or moved, but the separating spaces and the quotes
// around a token. Empty when that holds; otherwise what went wrong.
inline std::string tokensCoverText(const std::string& text,
                                   const std::vector<std::string>& tokens) {
  size_t at = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& token = tokens[i];
    std::string which = "token " + std::to_string(i);
    if (at < text.size() && text[at] == '"') {
      if (text.compare(at + 1, token.size(), token) != 0)
        return "quoted " + which + " differs";
      at += 1 + token.size();
      if (at < text.size()) {
        if (text[at] != '"')
          return which + " not closed by a quote";
        ++at;
      } else if (i + 1 != tokens.size()) {
        return "unclosed " + which + " is not the last";
      }
    } else {
      if (text.compare(at, token.size(), token) != 0)
        return which + " differs";
      at += token.size();
      if (at < text.size() && text[at] != ' ')
        return which + " not ended by a space";
    }
    while (at < text.size() && text[at] == ' ')
      ++at;
  }
  if (at != text.size())
    return "text left over at " + std::to_string(at);
  return std::string();
}

#endif  // PELLWORTH_TESTS_SUPPORT_ARGUMENT_TOKENS_H_
