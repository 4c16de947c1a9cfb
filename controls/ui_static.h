// CUIStatic: an automation object with the common control properties and
// nothing else; it has no place in a control tree.
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "VireoLib.h"

class CUIStatic : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                  public atl::CComCoClass<CUIStatic, &CLSID_UIStatic>,
                  public atl::IDispatchImpl<IUIBaseControlImpl<CUIStatic, IUIStatic>, &IID_IUIStatic,
                                            &LIBID_VireoLib, 1, 0> {
 public:
  BEGIN_COM_MAP(CUIStatic)
    COM_INTERFACE_ENTRY(IUIStatic)
    COM_INTERFACE_ENTRY(IDispatch)
  END_COM_MAP()
};
