// CPoint, CSize and CRect over the Win32 structures.
#pragma once
#include <windows.h>

#include <utility>

// Adds constructors, comparison and small arithmetic to SIZE, POINT and RECT. The classes have no
// data of their own, so each has the layout of its base and can be handed to Win32 calls as it is.
// Width and height are plain differences of a rectangle's edges, with right and bottom lying just
// outside it.
class CSize : public SIZE {
 public:
  CSize() { cx = cy = 0; }
  CSize(int x, int y) { cx = x, cy = y; }
  CSize(SIZE s) { cx = s.cx, cy = s.cy; }
  bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
};

class CPoint : public POINT {
 public:
  CPoint() { x = y = 0; }
  CPoint(int px, int py) { x = px, y = py; }
  CPoint(POINT p) { x = p.x, y = p.y; }
  // From a mouse message's lParam.
  explicit CPoint(LPARAM lParam) {
    // The cast to short keeps the sign, since a point left of or above the origin is negative: a
    // low word of 0xFFF6 gives -10, where LOWORD alone would give 65526.
    x = static_cast<short>(LOWORD(lParam));
    y = static_cast<short>(HIWORD(lParam));
  }
  void Offset(int dx, int dy) { x += dx, y += dy; }
  bool operator==(POINT p) const { return x == p.x && y == p.y; }
  bool operator!=(POINT p) const { return !(*this == p); }
};

class CRect : public RECT {
 public:
  CRect() { left = top = right = bottom = 0; }
  CRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  CRect(const RECT& r) { left = r.left, top = r.top, right = r.right, bottom = r.bottom; }
  CRect(POINT topLeft, SIZE size) {
    left = topLeft.x, top = topLeft.y, right = left + size.cx, bottom = top + size.cy;
  }

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  // A rectangle with swapped edges counts as empty too, so NormalizeRect must come first where a
  // drag may have gone left or up.
  BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
  BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
  void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  void SetRectEmpty() { left = top = right = bottom = 0; }
  void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
  void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }

  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
  bool operator==(const RECT& r) const { return ::EqualRect(this, &r) != 0; }
};
