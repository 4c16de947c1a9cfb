/*
 * Answers automation calls by forwarding them to a type description. The constructor loads the
 * type library and keeps the description of IHostThing in info_, which the destructor releases.
 * GetIDsOfNames turns names into ids, and Invoke turns an id into a call of the matching method on
 * this object. If loading fails, those calls return errors while direct calls through the
 * interface still work.
 */
#include "host_thing.h"

#include "test_paths.h"

namespace testing_support {

HostThing::HostThing() {
  ITypeLib* lib = nullptr;
  if (SUCCEEDED(LoadTypeLibEx(BuildPath("bin/host_thing.tlb").c_str(), REGKIND_NONE, &lib))) {
    // The description holds its own reference to the library, so the library can be released at
    // once.
    lib->GetTypeInfoOfGuid(IID_IHostThing, &info_);
    lib->Release();
  }
}

HostThing::~HostThing() {
  if (info_) info_->Release();
}

STDMETHODIMP HostThing::QueryInterface(REFIID iid, void** out) {
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IHostThing)) {
    *out = static_cast<IHostThing*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP HostThing::GetTypeInfoCount(UINT* count) {
  *count = 1;
  return S_OK;
}

STDMETHODIMP HostThing::GetTypeInfo(UINT index, LCID, ITypeInfo** out) {
  *out = nullptr;
  if (index != 0 || !info_) return DISP_E_BADINDEX;
  info_->AddRef();
  *out = info_;
  return S_OK;
}

STDMETHODIMP HostThing::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  return info_ ? info_->GetIDsOfNames(names, count, ids) : E_FAIL;
}

STDMETHODIMP HostThing::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* excep, UINT* argErr) {
  // The description calls through the interface's method table, so it needs exactly the IHostThing
  // pointer.
  return info_ ? info_->Invoke(static_cast<IHostThing*>(this), id, flags, params, result, excep, argErr) : E_FAIL;
}

STDMETHODIMP HostThing::get_text(BSTR* out) {
  *out = SysAllocString(L"host text");
  return S_OK;
}

STDMETHODIMP HostThing::Twice(LONG value, LONG* out) {
  *out = value * 2;
  return S_OK;
}

}  // namespace testing_support
