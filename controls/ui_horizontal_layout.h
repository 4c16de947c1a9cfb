// CUIHorizontalLayout: a mouse-transparent container that places its
// children in a row from left to right.
#pragma once
#include "flow_layout_impl.h"

class CUIHorizontalLayout
    : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
      public atl::CComCoClass<CUIHorizontalLayout, &CLSID_UIHorizontalLayout>,
      public FlowLayoutImpl<CUIHorizontalLayout, IUIHorizontalLayout, &IID_IUIHorizontalLayout, FlowAxis::kRow> {
 public:
  BEGIN_COM_MAP(CUIHorizontalLayout)
    COM_INTERFACE_ENTRY(IUIHorizontalLayout)
    COM_INTERFACE_ENTRY(IUIContainer)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
  END_COM_MAP()

  CUIHorizontalLayout() { current_.type = 13; }

  // IUIMessage
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
};
