/*
 * Builds the thread, monitor and clock primitives on Win32. A new thread receives its body and
 * context in a process-heap block, which it frees itself. The monitor pairs a critical section
 * with a condition variable, both placed inside storage_ and reached through partsOf().
 */
#include "base/thread.h"

#include <windows.h>

namespace {

struct MonitorParts {
  CRITICAL_SECTION section;
  CONDITION_VARIABLE condition;
};

MonitorParts& partsOf(unsigned char* storage) {
  return *reinterpret_cast<MonitorParts*>(storage);
}

struct ThreadStart {
  void (*body)(void*);
  void* context;
};

DWORD WINAPI runThread(void* parameter) {
  // The copy lets the block go before the body runs, since a body that blocks forever would
  // otherwise keep it.
  ThreadStart start = *static_cast<ThreadStart*>(parameter);
  HeapFree(GetProcessHeap(), 0, parameter);
  start.body(start.context);
  return 0;
}

}  // namespace

bool startDetachedThread(void (*body)(void* context), void* context) {
  ThreadStart* start =
      static_cast<ThreadStart*>(HeapAlloc(GetProcessHeap(), 0, sizeof(ThreadStart)));
  if (!start)
    return false;
  start->body = body;
  start->context = context;
  HANDLE thread = CreateThread(nullptr, 0, runThread, start, 0, nullptr);
  if (!thread) {
    // Without a thread, ownership of the block stays here.
    HeapFree(GetProcessHeap(), 0, start);
    return false;
  }
  // Nobody joins it: the thread goes on without its handle.
  CloseHandle(thread);
  return true;
}

Monitor::Monitor() {
  static_assert(sizeof(MonitorParts) <= sizeof(storage_), "the monitor's parts fit");
  InitializeCriticalSection(&partsOf(storage_).section);
  InitializeConditionVariable(&partsOf(storage_).condition);
}

// A condition variable needs no clean-up.
Monitor::~Monitor() {
  DeleteCriticalSection(&partsOf(storage_).section);
}

void Monitor::lock() {
  EnterCriticalSection(&partsOf(storage_).section);
}

void Monitor::unlock() {
  LeaveCriticalSection(&partsOf(storage_).section);
}

void Monitor::notifyAll() {
  WakeAllConditionVariable(&partsOf(storage_).condition);
}

// The critical section must have been entered exactly once, as the sleep releases a single entry.
// A timeout and a wake-up look alike to the caller, who checks its own condition and clock again.
void Monitor::waitFor(unsigned long milliseconds) {
  SleepConditionVariableCS(&partsOf(storage_).condition, &partsOf(storage_).section,
                           milliseconds);
}

unsigned long long monotonicMilliseconds() {
  // The 64-bit count does not wrap after some 49 days as the 32-bit one does.
  return GetTickCount64();
}

void blockThreadForever() {
  for (;;)
    Sleep(INFINITE);
}

void endProcessNow(int status) {
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  // TerminateProcess does not return for the process itself.
  ExitProcess(static_cast<UINT>(status));
}
