// CUIEdit: a drawn edit box; the first press opens a system edit window just
// inside it, in which the user types.
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "ui_window.h"
#include "VireoLib.h"

class CUIEdit : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                public atl::CComCoClass<CUIEdit, &CLSID_UIEdit>,
                public atl::IDispatchImpl<IUIBaseControlImpl<CUIEdit, IUIEdit>, &IID_IUIEdit, &LIBID_VireoLib, 1, 0>,
                public IUIMessageImpl<CUIEdit>,
                public IUIControlImpl<CUIEdit> {
 public:
  BEGIN_COM_MAP(CUIEdit)
    COM_INTERFACE_ENTRY(IUIEdit)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
  END_COM_MAP()

  CUIEdit() { current_.type = 8; }

  // IUIEdit
  STDMETHOD(RemoveEditWnd)() override;
  STDMETHOD(IsReadOnly)(LONG* readOnly) override;
  // IUIBaseControl: the text typed into the edit window
  STDMETHOD(get_text)(BSTR* out) override;
  STDMETHOD(put_text)(BSTR text) override;
  // IUIControl
  STDMETHOD(ReleaseTree)() override;
  STDMETHOD(SetFocused)(BOOL focused) override;
  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
  STDMETHOD_(BOOL, OnLButtonDown)(UINT flags, int x, int y) override;

 private:
  HWND EditHandle() const;

  atl::CComPtr<IUIWindow> editWindow_;
  int readOnly_ = 0;  // nothing sets it
};
