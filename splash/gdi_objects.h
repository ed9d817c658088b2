#ifndef PELLWORTH_SPLASH_GDI_OBJECTS_H_
#define PELLWORTH_SPLASH_GDI_OBJECTS_H_

#include <windows.h>

#include "base/scoped_handle.h"
#include "base/win32_handles.h"

// What painting holds for a while and must give back: both are thin uses of
// the one owner, whose handle points at the state to restore.

struct Painting {
  HWND window;
  PAINTSTRUCT paint;
};
struct PaintingTraits {
  typedef Painting* Handle;
  static Handle invalid() { return nullptr; }
  static bool close(Handle painting) { return EndPaint(painting->window, &painting->paint) != FALSE; }
};

// BeginPaint to EndPaint, for WM_PAINT.
class ScopedPaint {
 public:
  explicit ScopedPaint(HWND window) {
    painting_.window = window;
    if (BeginPaint(window, &painting_.paint))
      owner_.reset(&painting_);
  }
  ScopedPaint(const ScopedPaint&) = delete;
  ScopedPaint& operator=(const ScopedPaint&) = delete;

  HDC dc() const { return owner_.valid() ? painting_.paint.hdc : nullptr; }

 private:
  Painting painting_;
  ScopedHandle<PaintingTraits> owner_;  // after painting_: it goes first
};

struct ScreenDcTraits {
  typedef HDC Handle;
  static Handle invalid() { return nullptr; }
  static bool close(Handle dc) { return ReleaseDC(nullptr, dc) != 0; }
};
// The screen's device context from GetDC(nullptr).
typedef ScopedHandle<ScreenDcTraits> ScopedScreenDc;

struct Selection {
  HDC dc;
  HGDIOBJ previous;
};
struct SelectionTraits {
  typedef Selection* Handle;
  static Handle invalid() { return nullptr; }
  static bool close(Handle selection) {
    return SelectObject(selection->dc, selection->previous) != nullptr;
  }
};

// Selects an object into a DC and the previous one back: an object still
// selected into a DC cannot be deleted, nor can the DC give back its own.
class ScopedSelectObject {
 public:
  ScopedSelectObject(HDC dc, HGDIOBJ object) {
    selection_.dc = dc;
    selection_.previous = SelectObject(dc, object);
    if (selection_.previous && selection_.previous != HGDI_ERROR)
      owner_.reset(&selection_);
  }
  ScopedSelectObject(const ScopedSelectObject&) = delete;
  ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

  // False when the object could not be selected.
  bool selected() const { return owner_.valid(); }

 private:
  Selection selection_;
  ScopedHandle<SelectionTraits> owner_;
};

#endif  // PELLWORTH_SPLASH_GDI_OBJECTS_H_
