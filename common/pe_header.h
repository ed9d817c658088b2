#ifndef PELLWORTH_COMMON_PE_HEADER_H_
#define PELLWORTH_COMMON_PE_HEADER_H_

#include <stddef.h>

// The first fields of a PE image (an exe or a DLL), read as data: where its
// PE signature lies and the machine it was built for.

const unsigned short kMachineI386 = 0x014C;
const unsigned short kMachineAmd64 = 0x8664;
const unsigned short kMachineArm64 = 0xAA64;

// The machine of the running build: the only one whose DLLs it can load.
#if defined(__aarch64__)
const unsigned short kOwnMachine = kMachineArm64;
#elif defined(_WIN64)
const unsigned short kOwnMachine = kMachineAmd64;
#else
const unsigned short kOwnMachine = kMachineI386;
#endif

// The MZ header is the image's first 64 bytes; the PE signature ("PE\0\0")
// is followed by the file header, whose first field is the machine.
const int kMzHeaderSize = 64;
const int kPeSignatureSize = 6;

// The file offset of the PE signature that an MZ header names; false when
// the 64 bytes are no MZ header.
bool peSignatureOffset(const unsigned char* mzHeader, unsigned long* offset);

// Whether the kPeSignatureSize bytes begin with the PE signature, and the
// machine field that follows it.
bool isPeSignature(const unsigned char* signature);
unsigned short peMachineAt(const unsigned char* signature);

// "i386", "AMD64", "ARM64", or the number as 0x and four hexadecimal digits, into
// `text` (at least 8 bytes).
void formatPeMachine(unsigned short machine, char* text);
const int kPeMachineTextSize = 8;

// Reads exactly `count` bytes at `offset` of an image into `bytes`; false
// when the image ends before.
typedef bool (*ImageReader)(void* context, unsigned long offset, unsigned char* bytes, int count);

// The machine of an image, read through two small bounded reads (its MZ
// header, then the PE signature it names) and nothing else; 0 when it is no
// PE image or cannot be read.
unsigned short peMachineOf(ImageReader read, void* context);

// peMachineOf for the image file at `path`; 0 when the file cannot be read.
unsigned short readPeMachine(const char* path);

#endif  // PELLWORTH_COMMON_PE_HEADER_H_
