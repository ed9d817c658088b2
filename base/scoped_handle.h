#ifndef PELLWORTH_BASE_SCOPED_HANDLE_H_
#define PELLWORTH_BASE_SCOPED_HANDLE_H_

#include "base/platform.h"

// The one owner of every handle-like thing: a traits type names its type, the
// value that means "none" and the function that gives it back:
//
//   struct Traits {
//     typedef ... Handle;
//     static Handle invalid();
//     static bool close(Handle handle);  // true when the handle was given back
//   };
//
// Move-only. Closing never changes the caller's last error, so a failure can
// be reported after an owner of the failed step's handles has gone.
template <typename Traits>
class ScopedHandle {
 public:
  typedef typename Traits::Handle Handle;

  ScopedHandle() : handle_(Traits::invalid()) {}
  explicit ScopedHandle(Handle handle) : handle_(handle) {}
  ~ScopedHandle() { closeHeld(); }

  ScopedHandle(ScopedHandle&& other) noexcept : handle_(other.release()) {}
  ScopedHandle& operator=(ScopedHandle&& other) noexcept {
    if (this != &other)
      reset(other.release());
    return *this;
  }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;

  Handle get() const { return handle_; }
  bool valid() const { return handle_ != Traits::invalid(); }

  // Takes `handle` and gives back the one held before (unless it is the same).
  // A close that fails still lets go of the old one: nothing can be done with
  // it any more, and keeping it would lose the new one.
  void reset(Handle handle = Traits::invalid()) {
    if (handle == handle_)
      return;
    closeHeld();
    handle_ = handle;
  }

  // Hands the handle over to the caller, who closes it.
  Handle release() {
    Handle handle = handle_;
    handle_ = Traits::invalid();
    return handle;
  }

 private:
  void closeHeld();

  Handle handle_;
};

template <typename Traits>
void ScopedHandle<Traits>::closeHeld() {
  if (!valid())
    return;
  unsigned long error = lastError();
  Traits::close(handle_);
  setLastError(error);
  handle_ = Traits::invalid();
}

#endif  // PELLWORTH_BASE_SCOPED_HANDLE_H_
