#ifndef PELLWORTH_BASE_WINDOW_HANDLE_H_
#define PELLWORTH_BASE_WINDOW_HANDLE_H_

// The window handle type, also for the native build of the VM hosting code,
// which has no windows but shares the launch context.
#ifdef _WIN32
#include <windows.h>
#else
typedef struct HWND__* HWND;
#endif

#endif  // PELLWORTH_BASE_WINDOW_HANDLE_H_
