// CUIComboItem: one entry of a combo box's list, with a text and a data
// string; painted in the drop-down window.
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "VireoLib.h"

class CUIComboItem : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                     public atl::CComCoClass<CUIComboItem, &CLSID_UIComboItem>,
                     public atl::IDispatchImpl<IUIBaseControlImpl<CUIComboItem, IUIComboItem>, &IID_IUIComboItem,
                                               &LIBID_VireoLib, 1, 0>,
                     public IUIMessageImpl<CUIComboItem>,
                     public IUIControlImpl<CUIComboItem> {
 public:
  BEGIN_COM_MAP(CUIComboItem)
    COM_INTERFACE_ENTRY(IUIComboItem)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
    COM_INTERFACE_ENTRY_IMPLEMENTATION()
  END_COM_MAP()

  CUIComboItem() { current_.type = 11; }

  // IUIComboItem
  STDMETHOD(SetIndex)(LONG index) override;
  STDMETHOD(GetIndex)(LONG* index) override;
  STDMETHOD(SetData)(BSTR data) override;
  STDMETHOD(GetData)(BSTR* data) override;
  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
  STDMETHOD_(BOOL, OnLButtonDown)(UINT flags, int x, int y) override;
  STDMETHOD_(BOOL, OnLButtonUp)(UINT, int, int) override { return FALSE; }

 private:
  atl::CComBSTR data_;
  LONG index_ = -1;
  HICON icon_ = nullptr;  // nothing sets the icons yet: items show none
  int iconIndex_ = 0;
};
