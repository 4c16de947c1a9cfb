// CUIText: a line of text, composed by scripts from a "format" and an
// array of values, that can act as a hyperlink.
#pragma once
#include <string>
#include <vector>

#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "VireoLib.h"

class CUIText : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                public atl::CComCoClass<CUIText, &CLSID_UIText>,
                public atl::IDispatchImpl<IUIBaseControlImpl<CUIText, IUIText>, &IID_IUIText, &LIBID_VireoLib, 1, 0>,
                public IUIMessageImpl<CUIText>,
                public IUIControlImpl<CUIText> {
 public:
  BEGIN_COM_MAP(CUIText)
    COM_INTERFACE_ENTRY(IUIText)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIMessage)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIBaseControl)
  END_COM_MAP()

  CUIText() { current_.type = 9; }

  // IUIText
  STDMETHOD(SetData)(IDispatch* values) override;
  // IUIControl
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override;
  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
  STDMETHOD_(BOOL, OnMouseMove)(UINT flags, int x, int y) override;
  STDMETHOD_(void, OnMouseLeave)(WPARAM, LPARAM) override;
  STDMETHOD_(BOOL, OnLButtonDown)(UINT flags, int x, int y) override;
  STDMETHOD_(BOOL, OnLButtonUp)(UINT flags, int x, int y) override;

 private:
  std::vector<std::wstring> items_;  // the last array, its last element first
  BOOL link_ = FALSE;
};
