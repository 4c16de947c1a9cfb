// CUIButton: a themed push button that runs its "onclick" script.
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "VireoLib.h"

// The timer variant of the message base is used because the button also answers timer messages, in
// OnMessageTimer. Everything else a button needs beyond the bases is one script and one set of
// state bits.
class CUIButton : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                  public atl::CComCoClass<CUIButton, &CLSID_UIButton>,
                  public atl::IDispatchImpl<IUIBaseControlImpl<CUIButton, IUIButton>, &IID_IUIButton, &LIBID_VireoLib,
                                            1, 0>,
                  public IUIMessageTimerImpl<CUIButton>,
                  public IUIControlImpl<CUIButton> {
 public:
  BEGIN_COM_MAP(CUIButton)
    COM_INTERFACE_ENTRY(IUIButton)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
  END_COM_MAP()

  CUIButton() { current_.type = 2; }

  // IUIControl
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override;
  // Changes the look alone; no script runs.
  STDMETHOD(SetFocused)(BOOL focused) override;
  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
  STDMETHOD_(BOOL, OnMouseMove)(UINT flags, int x, int y) override;
  // These handlers share state_ and rely on the order press, moves, release.
  STDMETHOD_(BOOL, OnLButtonDown)(UINT flags, int x, int y) override;
  STDMETHOD_(BOOL, OnLButtonUp)(UINT flags, int x, int y) override;
  void OnMessageTimer(UINT id);

 private:
  // Empty until "onclick" is set, then a BSTR with the script text.
  atl::CComVariant clickScript_;
  UINT textFlags_ = 0x21;  // DT_SINGLELINE | DT_CENTER
  // BUTTON_ bits, changed by focus and mouse; each change is followed by a repaint request.
  UINT state_ = 0;
};
