// CUIStdControl: a host's automation object that scripts reach as a
// control. Names resolve through a table of members built from type
// information: the control's own first, then those of the host's objects.
#pragma once
#include <map>

#include "atl.h"
#include "base_control_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "VireoLib.h"

class CUIStdControl : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                      public atl::CComCoClass<CUIStdControl, &CLSID_UIStdControl>,
                      public atl::IDispatchImpl<IUIBaseControlImpl<CUIStdControl, IUIStdControl>, &IID_IUIStdControl,
                                                &LIBID_VireoLib, 1, 0>,
                      public IUIMessageImpl<CUIStdControl>,
                      public IUIControlImpl<CUIStdControl> {
 public:
  BEGIN_COM_MAP(CUIStdControl)
    COM_INTERFACE_ENTRY(IUIStdControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIMessage)
    COM_INTERFACE_ENTRY(IUIBaseControl)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease() { ClearMembers(); }

  // IUIStdControl
  STDMETHOD(SetCustomDispatch)(IDispatch* pDispCustom) override;
  // IDispatch
  STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
  STDMETHOD(Invoke)(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                    EXCEPINFO* excep, UINT* argErr) override;
  // IUIControl
  STDMETHOD(ReleaseTree)() override;

 private:
  struct Member {
    atl::CComBSTR name;
    IDispatch* object;  // referenced only when held is set
    bool held;
    atl::CComPtr<ITypeInfo> info;
  };
  // Adds the members of disp that the table has no entry for yet. The
  // entries hold disp only when hold is set.
  HRESULT AddMembers(IDispatch* disp, bool hold);
  // Whether disp is this object, or the object that aggregates it.
  bool IsOwnIdentity(IDispatch* disp);
  void ClearMembers();

  std::map<DISPID, Member> members_;
};
