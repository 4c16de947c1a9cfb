/*
 * Serves IDispatch calls from the type library in the module's own file. LoadModuleTypeLib checks
 * that the library is the one asked for, and GetTI picks out one interface's type information and
 * caches it in info_. The other holder methods start with GetTI and pass the work on to that
 * ITypeInfo.
 */
#include "atl_dispatch.h"

#include "atl_module.h"

namespace atl {

HRESULT LoadModuleTypeLib(const GUID& libid, WORD major, WORD minor, ITypeLib** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  ITypeLib* lib = nullptr;
  HRESULT hr = LoadModuleTypeLibFile(&lib);
  if (FAILED(hr)) return hr;
  TLIBATTR* attr = nullptr;
  hr = lib->GetLibAttr(&attr);
  if (SUCCEEDED(hr)) {
    // GUID and both version numbers must match exactly: library 1.1 does not satisfy a request for
    // 1.0.
    bool match = IsEqualGUID(attr->guid, libid) && attr->wMajorVerNum == major && attr->wMinorVerNum == minor;
    lib->ReleaseTLibAttr(attr);
    if (!match) hr = TYPE_E_LIBNOTREGISTERED;
  }
  if (FAILED(hr)) {
    lib->Release();
    return hr;
  }
  *out = lib;
  return S_OK;
}

// Lends the cached pointer without adding a reference. A failed load caches nothing, so the next
// call tries again.
HRESULT CComTypeInfoHolder::GetTI(ITypeInfo** out) {
  if (!info_) {
    ITypeLib* lib = nullptr;
    HRESULT hr = LoadModuleTypeLib(*libid_, major_, minor_, &lib);
    if (FAILED(hr)) return hr;
    ITypeInfo* info = nullptr;
    hr = lib->GetTypeInfoOfGuid(*iid_, &info);
    // The type information keeps its library alive by itself.
    lib->Release();
    if (FAILED(hr)) return hr;
    // Two threads may load at once: the first to swap its pointer in wins, the other releases its
    // copy and uses the winner's.
    if (InterlockedCompareExchangePointer(reinterpret_cast<void**>(&info_), info, nullptr) != nullptr)
      info->Release();
  }
  *out = info_;
  return S_OK;
}

HRESULT CComTypeInfoHolder::GetTypeInfo(UINT index, LCID, ITypeInfo** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // The object describes a single interface, so 0 is the one valid index.
  if (index != 0) return DISP_E_BADINDEX;
  ITypeInfo* info = nullptr;
  HRESULT hr = GetTI(&info);
  if (FAILED(hr)) return hr;
  // The caller gets its own reference, so its Release leaves the cached one in place.
  info->AddRef();
  *out = info;
  return S_OK;
}

HRESULT CComTypeInfoHolder::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  ITypeInfo* info = nullptr;
  HRESULT hr = GetTI(&info);
  if (FAILED(hr)) return hr;
  return info->GetIDsOfNames(names, count, ids);
}

HRESULT CComTypeInfoHolder::Invoke(IDispatch* self, DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excep, UINT* argErr) {
  ITypeInfo* info = nullptr;
  HRESULT hr = GetTI(&info);
  if (FAILED(hr)) return hr;
  // Calls the method on self through its vtable, so self must point to the interface that iid_
  // names.
  return info->Invoke(self, id, flags, params, result, excep, argErr);
}

}  // namespace atl
