// formatText of the ARM64 build: the launcher's messages formatted here, not
// by wvsprintfA. A va_list handed to a system DLL is read by that DLL's own
// convention, and the arm64 Wine that tests this build (Debian's, its DLLs
// built as Linux code) reads another one than Windows. The messages take
// only what wvsprintfA gives them: %s, %d, %u, %x, %c and %%, an l size
// ignored (long is 32 bits), within kFormatLimit bytes.
#include "base/platform.h"

namespace {

struct Output {
  char* buffer;
  int length;
  void put(char c) {
    if (length < kFormatLimit - 1)
      buffer[length++] = c;
  }
};

void putNumber(Output* out, unsigned long value, unsigned base, bool negative) {
  char digits[12];
  int count = 0;
  do {
    digits[count++] = "0123456789abcdef"[value % base];
    value /= base;
  } while (value);
  if (negative)
    out->put('-');
  while (count > 0)
    out->put(digits[--count]);
}

}  // namespace

int formatText(char* buffer, const char* format, va_list arguments) {
  Output out = {buffer, 0};
  for (const char* at = format; *at; ++at) {
    if (*at != '%') {
      out.put(*at);
      continue;
    }
    const char* spec = at + 1;
    if (*spec == 'l')
      ++spec;
    switch (*spec) {
      case 's':
        for (const char* text = va_arg(arguments, const char*); text && *text; ++text)
          out.put(*text);
        break;
      case 'd': {
        int value = va_arg(arguments, int);
        putNumber(&out, value < 0 ? 0ul - static_cast<unsigned long>(value) : value, 10, value < 0);
        break;
      }
      case 'u':
        putNumber(&out, va_arg(arguments, unsigned), 10, false);
        break;
      case 'x':
        putNumber(&out, va_arg(arguments, unsigned), 16, false);
        break;
      case 'c':
        out.put(static_cast<char>(va_arg(arguments, int)));
        break;
      case '%':
        out.put('%');
        break;
      default:
        // As wvsprintfA: what it does not know is written as it stands.
        out.put('%');
        continue;
    }
    at = spec;
  }
  buffer[out.length] = '\0';
  return out.length;
}
