// CUIPicturePanel: one picture that scripts choose, from the theme package
// or a file, centred in an area of the control or placed by rectangles.
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "kept_window_dc.h"
#include "message_impl.h"
#include "VireoLib.h"

class CUIPicturePanel : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                        public atl::CComCoClass<CUIPicturePanel, &CLSID_UIPicturePanel>,
                        public atl::IDispatchImpl<IUIBaseControlImpl<CUIPicturePanel, IUIPicturePanel>,
                                                  &IID_IUIPicturePanel, &LIBID_VireoLib, 1, 0>,
                        public IUIMessageImpl<CUIPicturePanel>,
                        public IUIControlImpl<CUIPicturePanel> {
 public:
  BEGIN_COM_MAP(CUIPicturePanel)
    COM_INTERFACE_ENTRY(IUIPicturePanel)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
    COM_INTERFACE_ENTRY(IUIBaseControl)
  END_COM_MAP()

  void FinalRelease();

  // IUIPicturePanel
  STDMETHOD(SetPicture)(BSTR bstrImgPath, LONG binZip, ULONG lFlag, ULONG lDesX, ULONG lDesY, ULONG lDesWidth,
                        ULONG lDesHeight, ULONG lSrcX, ULONG lSrcY, ULONG lSrcWidth, ULONG lSrcHeight) override;
  // The window goes with the tree: the animation stops and its device context goes first.
  STDMETHOD(ReleaseTree)() override {
    StopAndReleaseDC();
    return IUIControlImpl<CUIPicturePanel>::ReleaseTree();
  }
  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
  STDMETHOD_(BOOL, OnLayout)(DWORD flags, const RECT* parent) override;
  STDMETHOD_(void, OnClose)(WPARAM wParam, LPARAM lParam) override;

 private:
  HRESULT ReadPictureBytes(BSTR path, LONG binZip, IUIBuffer** out);
  // The destination keeps its size and moves to the control's "rect" plus the offset.
  void PlaceDestination();
  void StopAndReleaseDC();

  IUIImage* picture_ = nullptr;
  RECT source_ = {0, 0, 0, 0};
  RECT destination_ = {0, 0, 0, 0};
  POINT offset_ = {0, 0};
  KeptWindowDC animationDC_;
  ULONG centre_ = 0;
};
