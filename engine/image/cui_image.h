// CUIImage: a GDI+ image; one with several frames animates itself on a
// thread of its own into the device context of its first Draw.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include "atl.h"
#include "ui_buffer.h"

class CUIImage : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                 public atl::CComCoClass<CUIImage, &GUID_NULL>,
                 public IUIImage {
 public:
  BEGIN_COM_MAP(CUIImage)
    COM_INTERFACE_ENTRY(IUIImage)
  END_COM_MAP()

  void FinalRelease();

  STDMETHOD(LoadFromBuffer)(IUIBuffer* buffer) override;
  STDMETHOD(LoadFromFile)(LPCWSTR path) override;
  STDMETHOD_(UINT, GetWidth)() override { return width_; }
  STDMETHOD_(UINT, GetHeight)() override { return height_; }
  STDMETHOD(Draw)(HDC dc, int destX, int destY, int destWidth, int destHeight, int srcX, int srcY, int srcWidth,
                  int srcHeight) override;
  STDMETHOD_(HRGN, CreateRegion)(COLORREF key) override;
  STDMETHOD_(BOOL, IsAnimated)() override;
  STDMETHOD_(BOOL, IsStopped)() override { return stop_; }
  STDMETHOD(Stop)() override;
  STDMETHOD(Play)() override;
  STDMETHOD_(void, DestructorSlot13)() override {}

 private:
  static unsigned __stdcall AnimationThread(void* image);
  void Animate();
  void SleepUnlessStopped(UINT ms);
  void DeleteImage();
  // Keeps a decoded image (and the stream it reads from) when it is usable.
  HRESULT Adopt(Gdiplus::Image* image, IStream* stream);

  Gdiplus::Image* image_ = nullptr;
  HANDLE thread_ = nullptr;
  HANDLE stopEvent_ = nullptr;
  HDC volatile targetDC_ = nullptr;
  volatile LONG targetX_ = 0;
  volatile LONG targetY_ = 0;
  volatile LONG stop_ = FALSE;
  IStream* stream_ = nullptr;
  // Read once at load: the animation thread keeps the image busy while it draws.
  UINT width_ = 0;
  UINT height_ = 0;
  UINT frames_ = 0;
};

// The pause after a frame: the frame-delay property holds one delay per
// frame in hundredths of a second. A frame beyond the delays it holds, or a
// delay of 0, pauses kDefaultFrameDelayMs.
const UINT kDefaultFrameDelayMs = 100;
UINT FrameDelayMs(const Gdiplus::PropertyItem* delays, UINT frame);
