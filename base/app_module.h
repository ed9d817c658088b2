#ifndef PELLWORTH_BASE_APP_MODULE_H_
#define PELLWORTH_BASE_APP_MODULE_H_

#include <windows.h>

// The window library's module object: the instance handle that window classes
// are registered with, the classes to unregister at the end, and the object
// whose window is being created on this thread.
class AppModule {
 public:
  HRESULT init(HINSTANCE instance);
  // Unregisters the classes that this module registered.
  void term();

  HINSTANCE instance() const { return instance_; }

  // Records a class registered with instance(), for term(). A class beyond
  // the table's few places simply stays registered until the process ends.
  void addClass(ATOM atom);

  // CreateWindowExA passes no object to the window procedure: the object is
  // left here and claimed by its window's first message.
  void setCreatingWindow(void* object);
  // The object left on this thread, or null; the place is emptied.
  void* takeCreatingWindow();

 private:
  static const int kMaxClasses = 4;

  HINSTANCE instance_ = nullptr;
  ATOM classes_[kMaxClasses] = {};
  int classCount_ = 0;
  void* creatingWindow_ = nullptr;
  DWORD creatingThread_ = 0;
};

extern AppModule appModule;

#endif  // PELLWORTH_BASE_APP_MODULE_H_
