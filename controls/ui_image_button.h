// CUIImageButton: a button drawn as one frame of an image strip per state;
// a push button, a latching lever, or a member of a group.
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "VireoLib.h"

class CUIImageButton : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                       public atl::CComCoClass<CUIImageButton, &CLSID_UIImageButton>,
                       public atl::IDispatchImpl<IUIBaseControlImpl<CUIImageButton, IUIImageButton>,
                                                 &IID_IUIImageButton, &LIBID_VireoLib, 1, 0>,
                       public IUIMessageImpl<CUIImageButton>,
                       public IUIControlImpl<CUIImageButton> {
 public:
  BEGIN_COM_MAP(CUIImageButton)
    COM_INTERFACE_ENTRY(IUIImageButton)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
  END_COM_MAP()

  CUIImageButton() {
    current_.type = 3;
    common_.stateCount = 4;
  }

  // IUIImageButton
  STDMETHOD(changeState)(UINT state) override;
  STDMETHOD(changeImage)(BSTR) override { return S_OK; }
  // IUIBaseControl
  STDMETHOD(put_enabled)(LONG v) override;
  // IUIControl
  STDMETHOD(HitTest)(const POINT* pt, IUIControl** out) override;
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override;
  STDMETHOD(SetVisibleDeep)(BOOL visible) override;
  STDMETHOD(CopyFromTemplate)(IUIControl* tmpl, BOOL attach) override;
  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
  STDMETHOD_(BOOL, OnMouseMove)(UINT flags, int x, int y) override;
  STDMETHOD_(void, OnMouseLeave)(WPARAM, LPARAM) override;
  STDMETHOD_(BOOL, OnLButtonDown)(UINT flags, int x, int y) override;
  STDMETHOD_(BOOL, OnLButtonUp)(UINT flags, int x, int y) override;

  // The frame of the image strip that the current state draws.
  UINT FrameIndex() const;

 private:
  HRESULT JoinGroup(LPCWSTR name);
  bool Enabled();
  void RunClickScript();

  atl::CComVariant clickScript_;
  UINT textFlags_ = 0x21;
  UINT state_ = 0;
  int mode_ = 0;  // 0 push, 1 lever
};
