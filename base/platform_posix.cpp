/*
 * Maps the base primitives onto the C library, with errno as the last error.
 */
#include "base/platform.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

void* allocateMemory(size_t size) {
  // malloc(0) may return null, which callers would take for a shortage of memory.
  return malloc(size ? size : 1);
}

void* reallocateMemory(void* block, size_t size) {
  return realloc(block, size ? size : 1);
}

void freeMemory(void* block) {
  free(block);
}

int textLength(const char* text) {
  return text ? static_cast<int>(strlen(text)) : 0;
}

int compareText(const char* a, const char* b) {
  int result = strcmp(a, b);
  // strcmp promises only a sign, so the result is narrowed to -1, 0 or 1.
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int formatText(char* buffer, const char* format, va_list arguments) {
  return vsnprintf(buffer, kFormatLimit, format, arguments);
}

unsigned long lastError() {
  return static_cast<unsigned long>(errno);
}

void setLastError(unsigned long error) {
  errno = static_cast<int>(error);
}
