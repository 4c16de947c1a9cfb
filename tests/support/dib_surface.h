// A 32-bit top-down DIB section with its own memory DC, for tests that
// paint and then read pixels back.
#pragma once
#include <windows.h>

namespace testing_support {

// Owns the DC and the bitmap, and reads pixels straight from the bitmap's memory. GDI may batch
// drawing calls, so GdiFlush comes before the memory is touched.
class DibSurface {
 public:
  DibSurface(int width, int height, COLORREF background = RGB(255, 255, 255)) : width_(width), height_(height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first, so pixel (x, y) is at y * width + x; rows of
    // 32-bit pixels need no padding.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    Clear(background);
  }
  ~DibSurface() {
    // A bitmap can't be deleted properly while selected into a DC, so the old one goes back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  DibSurface(const DibSurface&) = delete;
  DibSurface& operator=(const DibSurface&) = delete;

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void Clear(COLORREF color) {
    GdiFlush();
    for (int i = 0; i < width_ * height_; ++i) bits_[i] = ToPixel(color);
  }
  // Does no clipping: x and y must lie inside the surface.
  COLORREF Pixel(int x, int y) const {
    GdiFlush();
    DWORD v = bits_[y * width_ + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  // Whether any pixel of the rectangle (clipped to the surface) has the colour.
  bool Contains(const RECT& area, COLORREF color) const {
    for (int y = area.top < 0 ? 0 : area.top; y < area.bottom && y < height_; ++y) {
      for (int x = area.left < 0 ? 0 : area.left; x < area.right && x < width_; ++x) {
        if (Pixel(x, y) == color) return true;
      }
    }
    return false;
  }
  bool SameAs(const DibSurface& other) const {
    GdiFlush();
    if (other.width_ != width_ || other.height_ != height_) return false;
    for (int i = 0; i < width_ * height_; ++i) {
      // Only the colour bytes count; the unused top byte may differ after drawing.
      if ((bits_[i] & 0xFFFFFF) != (other.bits_[i] & 0xFFFFFF)) return false;
    }
    return true;
  }

 private:
  // COLORREF keeps red in the low byte, the DIB in the third: RGB(255, 0, 0) is 0x0000FF and
  // becomes 0xFF0000.
  static DWORD ToPixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  DWORD* bits_ = nullptr;
};

}  // namespace testing_support
