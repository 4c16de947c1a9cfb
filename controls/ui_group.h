// CUIGroup: the invisible control that keeps the image buttons of one group
// and leaves exactly one of them selected.
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "VireoLib.h"

class CUIGroup : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                 public atl::CComCoClass<CUIGroup, &CLSID_UIGroup>,
                 public atl::IDispatchImpl<IUIBaseControlImpl<CUIGroup, IUIGroup>, &IID_IUIGroup, &LIBID_VireoLib, 1,
                                           0>,
                 public IUIMessageImpl<CUIGroup>,
                 public IUIControlImpl<CUIGroup> {
 public:
  BEGIN_COM_MAP(CUIGroup)
    COM_INTERFACE_ENTRY(IUIGroup)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
  END_COM_MAP()

  // IUIGroup
  STDMETHOD(select)(BSTR id) override;
};
