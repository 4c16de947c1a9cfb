// An IUIImage double of a given size that records its Draw calls.
#pragma once
#include <vector>

#include "single_interface.h"
#include "ui_buffer.h"

namespace testing_support {

// The fields stand in the order of Draw's parameters after the HDC. Draw fills them by position,
// so reordering them here would silently swap recorded values.
struct ImageDraw {
  int destX, destY, destW, destH, srcX, srcY, srcW, srcH;
  bool operator==(const ImageDraw& o) const {
    return destX == o.destX && destY == o.destY && destW == o.destW && destH == o.destH && srcX == o.srcX &&
           srcY == o.srcY && srcW == o.srcW && srcH == o.srcH;
  }
};

class RecordingImage : public SingleInterface<IUIImage> {
 public:
  RecordingImage(UINT w, UINT h) : width(w), height(h) {}
  STDMETHOD(LoadFromBuffer)(IUIBuffer*) override { return E_NOTIMPL; }
  STDMETHOD(LoadFromFile)(LPCWSTR) override { return E_NOTIMPL; }
  STDMETHOD_(UINT, GetWidth)() override { return width; }
  STDMETHOD_(UINT, GetHeight)() override { return height; }
  // The call is recorded before the result is returned, so draws made to fail through drawResult
  // are kept too. The HDC is ignored and may be null.
  STDMETHOD(Draw)(HDC, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) override {
    draws.push_back({dx, dy, dw, dh, sx, sy, sw, sh});
    return drawResult;
  }
  STDMETHOD_(HRGN, CreateRegion)(COLORREF) override { return nullptr; }
  STDMETHOD_(BOOL, IsAnimated)() override { return FALSE; }
  // Consistent with IsAnimated: a still image counts as stopped, and Stop answers S_FALSE, which
  // is still a success code.
  STDMETHOD_(BOOL, IsStopped)() override { return TRUE; }
  STDMETHOD(Stop)() override { return S_FALSE; }
  STDMETHOD(Play)() override { return E_NOTIMPL; }
  STDMETHOD_(void, DestructorSlot13)() override {}

  UINT width, height;
  HRESULT drawResult = S_OK;
  std::vector<ImageDraw> draws;
};

}  // namespace testing_support
