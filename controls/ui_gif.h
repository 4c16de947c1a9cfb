// CUIGif: an animated image that plays itself into a device context of its
// window, which the control keeps from its onload step to the close.
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "kept_window_dc.h"
#include "message_impl.h"
#include "VireoLib.h"

class CUIGif : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
               public atl::CComCoClass<CUIGif, &CLSID_UIGif>,
               public atl::IDispatchImpl<IUIBaseControlImpl<CUIGif, IUIGif>, &IID_IUIGif, &LIBID_VireoLib, 1, 0>,
               public IUIMessageImpl<CUIGif>,
               public IUIControlImpl<CUIGif> {
 public:
  BEGIN_COM_MAP(CUIGif)
    COM_INTERFACE_ENTRY(IUIGif)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
  END_COM_MAP()

  CUIGif() { current_.type = 21; }
  void FinalRelease();

  // IUIGif
  STDMETHOD(StopPlay)() override;
  STDMETHOD(StartPlay)() override;
  // IUIControl
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override;
  STDMETHOD(FireOnload)(long, long) override;
  // The window goes with the tree: the animation stops and its device context goes first.
  STDMETHOD(ReleaseTree)() override {
    StopAndReleaseDC();
    return IUIControlImpl<CUIGif>::ReleaseTree();
  }
  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
  STDMETHOD_(void, OnClose)(WPARAM wParam, LPARAM lParam) override;

 private:
  // The image's thread stops before the kept device context goes.
  void StopAndReleaseDC();

  KeptWindowDC dc_;
  atl::CComVariant onloadScript_;
  BOOL animated_ = FALSE;
};
