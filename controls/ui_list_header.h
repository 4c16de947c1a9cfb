// CUIListHeader: one column header of a list ("header"); its "text" names
// the column and is drawn centred in a frame; its right edge is a grip.
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "VireoLib.h"

class CUIListHeader : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                      public atl::CComCoClass<CUIListHeader, &CLSID_UIListHeader>,
                      public atl::IDispatchImpl<IUIBaseControlImpl<CUIListHeader, IUIListHeader>,
                                                &IID_IUIListHeader, &LIBID_VireoLib, 1, 0>,
                      public IUIMessageImpl<CUIListHeader>,
                      public IUIControlImpl<CUIListHeader> {
 public:
  BEGIN_COM_MAP(CUIListHeader)
    COM_INTERFACE_ENTRY(IUIListHeader)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
    COM_INTERFACE_ENTRY_IMPLEMENTATION()
  END_COM_MAP()

  CUIListHeader() { current_.type = 6; }

  // The size of the header's text in theme font 5: the column's minimum.
  SIZE MeasureHeaderText();

  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
  STDMETHOD_(BOOL, OnMouseMove)(UINT flags, int x, int y) override;
  STDMETHOD_(BOOL, OnLButtonDown)(UINT flags, int x, int y) override;
  STDMETHOD_(BOOL, OnLButtonUp)(UINT flags, int x, int y) override;

 private:
  int grip_ = 0;  // 0 none, 1 pointer over the grip, 2 dragging
  RECT gripRect_ = {0, 0, 0, 0};
};
