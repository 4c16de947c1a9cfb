// CUIVerticalLayout: a mouse-transparent container that stacks its
// children from top to bottom.
#pragma once
#include "flow_layout_impl.h"

class CUIVerticalLayout
    : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
      public atl::CComCoClass<CUIVerticalLayout, &CLSID_UIVerticalLayout>,
      public FlowLayoutImpl<CUIVerticalLayout, IUIVerticalLayout, &IID_IUIVerticalLayout, FlowAxis::kStack> {
 public:
  BEGIN_COM_MAP(CUIVerticalLayout)
    COM_INTERFACE_ENTRY(IUIVerticalLayout)
    COM_INTERFACE_ENTRY(IUIContainer)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
  END_COM_MAP()

  CUIVerticalLayout() { current_.type = 12; }

  // IUIMessage: only children with a "rect" and an "id", and only while a
  // theme is current.
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
};
