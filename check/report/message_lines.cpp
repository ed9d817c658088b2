#include "check/report/message_lines.h"

void messageLines(std::string* out, const std::string& message) {
  auto line = [out](const std::string& text) {
    *out += text;
    *out += '\n';
  };
  size_t at = 0;
  while (at <= message.size()) {
    size_t end = message.find('\n', at);
    if (end == std::string::npos) {
      line("    | " + message.substr(at));
      break;
    }
    line("    | " + message.substr(at, end - at) + "\\n");
    at = end + 1;
    if (at == message.size())
      break;
  }
}
