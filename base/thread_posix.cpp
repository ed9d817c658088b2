/*
 * Builds the thread, monitor and clock primitives on POSIX threads. A new thread receives its body
 * and context in a small heap block, which it frees itself. The monitor's mutex and condition live
 * inside storage_ and are reached through partsOf(). Timed waits and monotonicMilliseconds() read
 * the same clock, so a caller's deadline and its waits agree.
 */
#include "base/thread.h"

#include <pthread.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

namespace {

struct MonitorParts {
  pthread_mutex_t mutex;
  pthread_cond_t condition;
};

MonitorParts& partsOf(unsigned char* storage) {
  return *reinterpret_cast<MonitorParts*>(storage);
}

struct ThreadStart {
  void (*body)(void*);
  void* context;
};

void* runThread(void* parameter) {
  // Copied and freed before the body runs, because a body may end in blockThreadForever() and
  // never come back.
  ThreadStart start = *static_cast<ThreadStart*>(parameter);
  free(parameter);
  start.body(start.context);
  return nullptr;
}

}  // namespace

bool startDetachedThread(void (*body)(void* context), void* context) {
  ThreadStart* start = static_cast<ThreadStart*>(malloc(sizeof(ThreadStart)));
  if (!start)
    return false;
  start->body = body;
  start->context = context;
  pthread_t thread;
  if (pthread_create(&thread, nullptr, runThread, start) != 0) {
    // No thread exists to free the block, so it is freed here.
    free(start);
    return false;
  }
  pthread_detach(thread);
  return true;
}

Monitor::Monitor() {
  static_assert(sizeof(MonitorParts) <= sizeof(storage_), "the monitor's parts fit");
  pthread_mutex_init(&partsOf(storage_).mutex, nullptr);
  // Timed waits against the clock that does not jump.
  pthread_condattr_t attributes;
  pthread_condattr_init(&attributes);
  pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
  pthread_cond_init(&partsOf(storage_).condition, &attributes);
  pthread_condattr_destroy(&attributes);
}

Monitor::~Monitor() {
  pthread_cond_destroy(&partsOf(storage_).condition);
  pthread_mutex_destroy(&partsOf(storage_).mutex);
}

void Monitor::lock() {
  pthread_mutex_lock(&partsOf(storage_).mutex);
}

void Monitor::unlock() {
  pthread_mutex_unlock(&partsOf(storage_).mutex);
}

void Monitor::notifyAll() {
  pthread_cond_broadcast(&partsOf(storage_).condition);
}

void Monitor::waitFor(unsigned long milliseconds) {
  timespec until;
  clock_gettime(CLOCK_MONOTONIC, &until);
  until.tv_sec += static_cast<time_t>(milliseconds / 1000);
  until.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
  // The wait takes an absolute time whose nanoseconds must stay below one second. Waiting 1500 ms
  // from 10.7 s first gives 11 s and 1200000000 ns, which carries to 12.2 s.
  if (until.tv_nsec >= 1000000000L) {
    until.tv_sec += 1;
    until.tv_nsec -= 1000000000L;
  }
  pthread_cond_timedwait(&partsOf(storage_).condition, &partsOf(storage_).mutex, &until);
}

unsigned long long monotonicMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<unsigned long long>(now.tv_sec) * 1000ull +
         static_cast<unsigned long long>(now.tv_nsec / 1000000L);
}

void blockThreadForever() {
  // pause() returns after a signal handler has run, hence the loop.
  for (;;)
    pause();
}

void endProcessNow(int status) {
  _exit(status);
}
