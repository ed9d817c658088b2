/*
 * Keeps the window classes that the module registers in one small shared table, so that term can
 * unregister them, newest first, with the instance that init stored.
 */
#include "launcher/app_module.h"

AppModule appModule;

HRESULT AppModule::init(HINSTANCE instance) {
  instance_ = instance;
  classCount_ = 0;
  return S_OK;
}

void AppModule::term() {
  // Classes go before the instance they belong to.
  for (int i = classCount_ - 1; i >= 0; --i)
    UnregisterClassA(MAKEINTATOM(classes_[i].atom), instance_);
  classCount_ = 0;
  instance_ = nullptr;
}

ATOM AppModule::findClass(const char* name) const {
  for (int i = 0; i < classCount_; ++i) {
    if (lstrcmpA(classes_[i].name, name) == 0)
      return classes_[i].atom;
  }
  return 0;
}

bool AppModule::addClass(const char* name, ATOM atom) {
  if (classCount_ == kMaxClasses)
    return false;
  // Only the pointer is kept, so the name must stay valid until term.
  classes_[classCount_].name = name;
  classes_[classCount_].atom = atom;
  ++classCount_;
  return true;
}
