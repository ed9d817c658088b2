#ifndef PELLWORTH_LAUNCHER_APP_MODULE_H_
#define PELLWORTH_LAUNCHER_APP_MODULE_H_

#include <windows.h>

// The window library's module object: the instance handle that window classes
// are registered with, and the classes that this module registered.
class AppModule {
 public:
  HRESULT init(HINSTANCE instance);
  void term();

  HINSTANCE instance() const { return instance_; }

  // The atom of a class that this module registered under `name`, or 0.
  ATOM findClass(const char* name) const;
  // Records a class registered by this module; false when the table is full.
  bool addClass(const char* name, ATOM atom);

 private:
  static const int kMaxClasses = 4;
  struct RegisteredClass {
    const char* name;
    ATOM atom;
  };

  HINSTANCE instance_ = nullptr;
  RegisteredClass classes_[kMaxClasses] = {};
  int classCount_ = 0;
};

extern AppModule appModule;

#endif  // PELLWORTH_LAUNCHER_APP_MODULE_H_
