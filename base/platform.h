#ifndef PELLWORTH_BASE_PLATFORM_H_
#define PELLWORTH_BASE_PLATFORM_H_

#include <stdarg.h>
#include <stddef.h>

// The few memory, text and error primitives that the base types rest on: the Win32
// process heap and lstrlenA/lstrcmpA in the product, the C library in the
// native build of the VM hosting code.

void* allocateMemory(size_t size);
// Like realloc: null when the block cannot grow, the old block then intact.
void* reallocateMemory(void* block, size_t size);
void freeMemory(void* block);

int textLength(const char* text);
// lstrcmpA: 0 when equal, case-sensitive.
int compareText(const char* a, const char* b);

// Formats like wvsprintfA into `buffer`, which holds kFormatLimit bytes:
// wvsprintfA writes no more than that, terminator included.
const int kFormatLimit = 1024;
int formatText(char* buffer, const char* format, va_list arguments);

// GetLastError and SetLastError (errno in the native build).
unsigned long lastError();
void setLastError(unsigned long error);

#endif  // PELLWORTH_BASE_PLATFORM_H_
