// CUIHorizontalLayout: a mouse-transparent container that places its
// children in a row from left to right.
#pragma once
#include "atl.h"
#include "container_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "VireoLib.h"

class CUIHorizontalLayout
    : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
      public atl::CComCoClass<CUIHorizontalLayout, &CLSID_UIHorizontalLayout>,
      public atl::IDispatchImpl<IUIContainerImpl<CUIHorizontalLayout, IUIHorizontalLayout>, &IID_IUIHorizontalLayout,
                                &LIBID_VireoLib, 1, 0>,
      public IUIContainerMessageImpl<CUIHorizontalLayout>,
      public IUIControlImpl<CUIHorizontalLayout> {
 public:
  BEGIN_COM_MAP(CUIHorizontalLayout)
    COM_INTERFACE_ENTRY(IUIHorizontalLayout)
    COM_INTERFACE_ENTRY(IUIContainer)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
  END_COM_MAP()

  CUIHorizontalLayout() {
    current_.type = 13;
    hitTestable_ = FALSE;
  }

  // IUIControl
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override;
  // IUIMessage
  STDMETHOD_(BOOL, OnLayout)(DWORD flags, const RECT* parent) override;
  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT* paint) override;
};
