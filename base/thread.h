#ifndef PELLWORTH_BASE_THREAD_H_
#define PELLWORTH_BASE_THREAD_H_

// The few thread primitives that a wait with a time limit needs: a thread of
// its own, a monitor (a lock with a condition), and the ends of a thread or
// a process that never return. Win32 in the product, POSIX threads in the
// native build.

// Runs body(context) on a new thread that nobody joins. False when no thread
// could be made.
bool startDetachedThread(void (*body)(void* context), void* context);

// A lock with one condition to wait on. Not movable: it lives where it was
// made until it is destroyed, and nobody may hold or wait on it then.
class Monitor {
 public:
  Monitor();
  ~Monitor();
  Monitor(const Monitor&) = delete;
  Monitor& operator=(const Monitor&) = delete;

  void lock();
  void unlock();
  // Wakes every waiter; the caller holds the lock.
  void notifyAll();
  // With the lock held: lets it go until notified or `milliseconds` have
  // passed, and holds it again. It may also wake without either: the caller
  // checks its own condition (and the time left) in a loop.
  void waitFor(unsigned long milliseconds);

 private:
  // Room for the platform's lock and condition, whichever is larger.
  alignas(8) unsigned char storage_[128];
};

// Holds a monitor's lock for a scope.
class MonitorLock {
 public:
  explicit MonitorLock(Monitor& monitor) : monitor_(monitor) { monitor_.lock(); }
  ~MonitorLock() { monitor_.unlock(); }
  MonitorLock(const MonitorLock&) = delete;
  MonitorLock& operator=(const MonitorLock&) = delete;

 private:
  Monitor& monitor_;
};

// A clock for time limits, in milliseconds from an arbitrary start; it never
// goes back.
unsigned long long monotonicMilliseconds();

// The calling thread sleeps for good: for a thread that must not go back to
// its caller.
[[noreturn]] void blockThreadForever();

// Ends the process with `status` at once: no exit handlers, no library's
// clean-up, whatever its other threads are doing.
[[noreturn]] void endProcessNow(int status);

#endif  // PELLWORTH_BASE_THREAD_H_
