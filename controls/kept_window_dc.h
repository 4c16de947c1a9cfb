// A device context of a window, kept for an image's animation thread to
// draw into. Taken only from a real window (GetDC of none is the screen);
// the thread drawing into it must have stopped before Release.
#pragma once
#include <windows.h>

class KeptWindowDC {
 public:
  ~KeptWindowDC() { Release(); }
  HDC dc() const { return dc_; }
  // Takes one of the window's when none is held yet.
  HDC Take(HWND window) {
    if (!dc_ && window && ::IsWindow(window)) {
      dc_ = ::GetDC(window);
      if (dc_) window_ = window;
    }
    return dc_;
  }
  void Release() {
    if (dc_) ::ReleaseDC(window_, dc_);
    dc_ = nullptr;
    window_ = nullptr;
  }

 private:
  HDC dc_ = nullptr;
  HWND window_ = nullptr;
};
