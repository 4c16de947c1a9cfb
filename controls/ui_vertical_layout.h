// CUIVerticalLayout: a mouse-transparent container that stacks its
// children from top to bottom.
#pragma once
#include "atl.h"
#include "container_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "VireoLib.h"

class CUIVerticalLayout
    : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
      public atl::CComCoClass<CUIVerticalLayout, &CLSID_UIVerticalLayout>,
      public atl::IDispatchImpl<IUIContainerImpl<CUIVerticalLayout, IUIVerticalLayout>, &IID_IUIVerticalLayout,
                                &LIBID_VireoLib, 1, 0>,
      public IUIContainerMessageImpl<CUIVerticalLayout>,
      public IUIControlImpl<CUIVerticalLayout> {
 public:
  BEGIN_COM_MAP(CUIVerticalLayout)
    COM_INTERFACE_ENTRY(IUIVerticalLayout)
    COM_INTERFACE_ENTRY(IUIContainer)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
  END_COM_MAP()

  CUIVerticalLayout() {
    current_.type = 12;
    hitTestable_ = FALSE;
  }

  // IUIControl
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override;
  // IUIMessage
  STDMETHOD_(BOOL, OnLayout)(DWORD flags, const RECT* parent) override;
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
};
