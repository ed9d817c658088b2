#include "vm/vm_output.h"

#include <stdio.h>

int appendVmOutput(AnsiString* output, const char* format, va_list arguments) {
  char small[kVmOutputStackPiece];
  va_list again;
  va_copy(again, arguments);
  int length = vsnprintf(small, sizeof(small), format, arguments);
  if (length < 0) {
    va_end(again);
    return length;
  }
  if (length < static_cast<int>(sizeof(small))) {
    output->append(small, length);
  } else {
    AnsiString large;
    char* buffer = large.writableBuffer(length);
    if (buffer) {
      // By vsnprintf's count, not up to the first zero: a %c of 0 is text too.
      vsnprintf(buffer, static_cast<size_t>(length) + 1, format, again);
      output->append(buffer, length);
    } else {
      // Short of memory, as much as fits.
      output->append(small, static_cast<int>(sizeof(small)) - 1);
    }
  }
  va_end(again);
  return length;
}
