// The icons of a dialog, held back while its window is hidden: setting a
// window's icon makes the system convert it for the window's frame, work that
// a hidden window never needs. WM_GETICON and WM_SETICON answer as if the
// icons were set; the window gets them when it is first shown.
#pragma once
#include <windows.h>

class CHeldIcons {
 public:
  void Hold(HICON small, HICON big);
  // WM_GETICON: true with the held icon of that type, else false (the
  // window's own answer stands).
  bool Get(WPARAM type, LRESULT* icon) const;
  // WM_SETICON from anyone: the held icon of that type gives way to the new
  // one; true with it as the previous icon.
  bool Replace(WPARAM type, LRESULT* previous);
  // Sets what is still held on the window.
  void Apply(HWND hwnd);

 private:
  HICON small_ = nullptr, big_ = nullptr;
  bool holdsSmall_ = false, holdsBig_ = false;
};
