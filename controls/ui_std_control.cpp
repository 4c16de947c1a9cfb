/*
 * Resolves script names and calls through a table keyed by dispatch id. FinalConstruct enters the
 * control's own members first, and SetCustomDispatch adds those of host objects under ids still
 * unused. GetIDsOfNames searches the table by name, Invoke goes through the type information kept
 * in the entry, and ReleaseTree or FinalRelease empties it.
 */
#include "ui_std_control.h"

#include <wchar.h>

using atl::CComBSTR;
using atl::CComPtr;

HRESULT CUIStdControl::FinalConstruct() {
  // Taken directly: a reference from our own table would keep us (or the
  // object that aggregates us) alive.
  return AddMembers(static_cast<IUIStdControl*>(this), false);
}

void CUIStdControl::ClearMembers() {
  // Swapped out first: a Release may run code that calls back here, and it must find the table
  // already empty.
  std::map<DISPID, Member> members;
  members.swap(members_);
  for (auto& entry : members)
    if (entry.second.held && entry.second.object) entry.second.object->Release();
}

// COM gives an object one IUnknown pointer, so equal pointers mean the same object. Under
// aggregation the outer object's pointer counts as our own too.
bool CUIStdControl::IsOwnIdentity(IDispatch* disp) {
  IUnknown* identity = nullptr;
  if (FAILED(disp->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity))) || !identity) return false;
  IUnknown* controlling = OuterUnknown() ? OuterUnknown() : GetUnknown();
  bool own = identity == controlling || identity == GetUnknown();
  identity->Release();
  return own;
}

HRESULT CUIStdControl::AddMembers(IDispatch* disp, bool hold) {
  CComPtr<ITypeInfo> info;
  if (FAILED(disp->GetTypeInfo(0, 0, &info)) || !info) return E_FAIL;
  TYPEATTR* attr = nullptr;
  if (FAILED(info->GetTypeAttr(&attr)) || !attr) return E_FAIL;
  for (UINT i = 0; i < attr->cFuncs; ++i) {
    FUNCDESC* func = nullptr;
    if (FAILED(info->GetFuncDesc(i, &func)) || !func) continue;
    // Copied out because func is not valid after ReleaseFuncDesc.
    const MEMBERID id = func->memid;
    info->ReleaseFuncDesc(func);
    CComBSTR name;
    if (FAILED(info->GetDocumentation(id, &name, nullptr, nullptr, nullptr)) || !name) continue;
    // The get and put of a property share one id, so the second is passed over, as is an id taken
    // by an earlier object.
    if (members_.count(id)) continue;
    Member& m = members_[id];
    m.name.Attach(name.Detach());
    m.object = disp;
    m.held = hold;
    m.info = info;
    // One reference for each entry, matched by one Release for each in ClearMembers.
    if (hold) disp->AddRef();
  }
  info->ReleaseTypeAttr(attr);
  return S_OK;
}

STDMETHODIMP CUIStdControl::SetCustomDispatch(IDispatch* pDispCustom) {
  if (pDispCustom) AddMembers(pDispCustom, !IsOwnIdentity(pDispCustom));
  return S_OK;
}

STDMETHODIMP CUIStdControl::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (count > 0 && (!names || !ids)) return E_INVALIDARG;
  HRESULT hr = S_OK;
  for (UINT i = 0; i < count; ++i) {
    ids[i] = DISPID_UNKNOWN;
    const size_t length = names[i] ? wcslen(names[i]) : 0;
    for (const auto& entry : members_) {
      const BSTR name = entry.second.name;
      // The match is exact, including case. One unknown name fails the call, but the other names
      // still get their ids.
      if (names[i] && SysStringLen(name) == length && wmemcmp(name, names[i], length) == 0) {
        ids[i] = entry.first;
        break;
      }
    }
    if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

STDMETHODIMP CUIStdControl::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* excep, UINT* argErr) {
  auto it = members_.find(id);
  if (it == members_.end()) return E_FAIL;
  // Held apart from the table, which the call may empty (ReleaseTree).
  CComPtr<ITypeInfo> info = it->second.info;
  CComPtr<IDispatch> object = it->second.object;
  return info->Invoke(object, id, flags, params, result, excep, argErr);
}

STDMETHODIMP CUIStdControl::ReleaseTree() {
  ClearMembers();
  return IUIControlImpl<CUIStdControl>::ReleaseTree();
}
