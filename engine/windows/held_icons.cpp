/*
 * Answers icon messages for a hidden dialog from two stored handles, each with a flag that says
 * whether it is still held back.
 */
#include "held_icons.h"

void CHeldIcons::Hold(HICON small, HICON big) {
  small_ = small;
  big_ = big;
  // A null icon counts as not held, so the window answers for itself.
  holdsSmall_ = small != nullptr;
  holdsBig_ = big != nullptr;
}

bool CHeldIcons::Get(WPARAM type, LRESULT* icon) const {
  const bool big = type == ICON_BIG;
  if (big ? !holdsBig_ : !holdsSmall_) return false;  // ICON_SMALL and ICON_SMALL2
  *icon = reinterpret_cast<LRESULT>(big ? big_ : small_);
  return true;
}

bool CHeldIcons::Replace(WPARAM type, LRESULT* previous) {
  if (type == ICON_BIG && holdsBig_) {
    holdsBig_ = false;
    *previous = reinterpret_cast<LRESULT>(big_);
    return true;
  }
  if (type == ICON_SMALL && holdsSmall_) {
    holdsSmall_ = false;
    *previous = reinterpret_cast<LRESULT>(small_);
    return true;
  }
  return false;
}

void CHeldIcons::Apply(HWND hwnd) {
  const bool small = holdsSmall_, big = holdsBig_;
  // Cleared before sending: WM_SETICON comes back through the dialog's handler, and Replace must
  // no longer find these icons held.
  holdsSmall_ = holdsBig_ = false;
  if (small) SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_));
  if (big) SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_));
}
