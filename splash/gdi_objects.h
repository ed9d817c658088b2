#ifndef PELLWORTH_SPLASH_GDI_OBJECTS_H_
#define PELLWORTH_SPLASH_GDI_OBJECTS_H_

#include <windows.h>

// Owners of GDI objects and device contexts: one type for each way of giving
// one back.

// An object released with DeleteObject (bitmap, brush, font...).
template <typename T>
class ScopedGdiObject {
 public:
  explicit ScopedGdiObject(T object = nullptr) : object_(object) {}
  ~ScopedGdiObject() {
    if (object_)
      DeleteObject(object_);
  }
  ScopedGdiObject(const ScopedGdiObject&) = delete;
  ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;

  T get() const { return object_; }

  // Takes `object`, deleting the one held unless it is the same handle. The
  // handle is forgotten only when its deletion succeeded.
  void reset(T object = nullptr) {
    if (object_ && object_ != object && !DeleteObject(object_))
      return;
    object_ = object;
  }

 private:
  T object_;
};

typedef ScopedGdiObject<HBITMAP> ScopedBitmap;

// A memory device context made by CreateCompatibleDC, released by DeleteDC.
class ScopedCreateDc {
 public:
  explicit ScopedCreateDc(HDC dc) : dc_(dc) {}
  ~ScopedCreateDc() {
    if (dc_)
      DeleteDC(dc_);
  }
  ScopedCreateDc(const ScopedCreateDc&) = delete;
  ScopedCreateDc& operator=(const ScopedCreateDc&) = delete;

  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// A window's or the screen's device context from GetDC, given back by ReleaseDC.
class ScopedGetDc {
 public:
  explicit ScopedGetDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~ScopedGetDc() {
    if (dc_)
      ReleaseDC(window_, dc_);
  }
  ScopedGetDc(const ScopedGetDc&) = delete;
  ScopedGetDc& operator=(const ScopedGetDc&) = delete;

  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// BeginPaint to EndPaint, for WM_PAINT.
class ScopedPaint {
 public:
  explicit ScopedPaint(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~ScopedPaint() {
    if (dc_)
      EndPaint(window_, &paint_);
  }
  ScopedPaint(const ScopedPaint&) = delete;
  ScopedPaint& operator=(const ScopedPaint&) = delete;

  HDC dc() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_;
  HDC dc_;
};

// Selects an object into a DC and the previous one back: an object still
// selected into a DC cannot be deleted, nor can the DC give back its own.
class ScopedSelectObject {
 public:
  ScopedSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~ScopedSelectObject() {
    if (previous_ && previous_ != HGDI_ERROR)
      SelectObject(dc_, previous_);
  }
  ScopedSelectObject(const ScopedSelectObject&) = delete;
  ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

  // False when the object could not be selected.
  bool selected() const { return previous_ && previous_ != HGDI_ERROR; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

#endif  // PELLWORTH_SPLASH_GDI_OBJECTS_H_
