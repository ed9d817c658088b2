#ifndef PELLWORTH_VM_VM_OUTPUT_H_
#define PELLWORTH_VM_VM_OUTPUT_H_

#include <stdarg.h>

#include "base/ansi_string.h"

// What the VM writes through its vfprintf hook, gathered in order.

// The text of one call up to this length (terminator included) is made on
// the stack; a longer one needs memory of its own.
const int kVmOutputStackPiece = 1024;

// Appends the text that `format` and `arguments` make to `output`, all of it
// (a zero character among it too);
// when memory for a text longer than the stack piece runs short, its first
// kVmOutputStackPiece - 1 bytes. Returns what vsnprintf returns (negative,
// with nothing appended, for a format it cannot make).
int appendVmOutput(AnsiString* output, const char* format, va_list arguments);

#endif  // PELLWORTH_VM_VM_OUTPUT_H_
