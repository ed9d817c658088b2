/*
 * Keeps the window classes to unregister at shutdown, and hands an object from the code creating a
 * window to the first message on that thread.
 */
#include "base/app_module.h"

AppModule appModule;

HRESULT AppModule::init(HINSTANCE instance) {
  instance_ = instance;
  classCount_ = 0;
  return S_OK;
}

void AppModule::term() {
  for (int i = classCount_ - 1; i >= 0; --i)
    UnregisterClassA(MAKEINTATOM(classes_[i]), instance_);
  classCount_ = 0;
}

void AppModule::addClass(ATOM atom) {
  if (classCount_ < kMaxClasses)
    classes_[classCount_++] = atom;
}

void AppModule::setCreatingWindow(void* object) {
  creatingWindow_ = object;
  creatingThread_ = GetCurrentThreadId();
}

void* AppModule::takeCreatingWindow() {
  // A call from another thread leaves the object for the thread that set it.
  if (creatingThread_ != GetCurrentThreadId())
    return nullptr;
  void* object = creatingWindow_;
  creatingWindow_ = nullptr;
  return object;
}
