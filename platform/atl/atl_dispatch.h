// IDispatch through the type information of the module's own type library.
#pragma once
#include <windows.h>
#include <oleauto.h>

namespace atl {

// Type information of one interface, loaded once from the module's TYPELIB
// resource and kept for the life of the process.
class CComTypeInfoHolder {
 public:
  CComTypeInfoHolder(const GUID* iid, const GUID* libid, WORD major, WORD minor)
      : iid_(iid), libid_(libid), major_(major), minor_(minor) {}

  HRESULT GetTI(ITypeInfo** out);
  HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** out);
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids);
  HRESULT Invoke(IDispatch* self, DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                 VARIANT* result, EXCEPINFO* excep, UINT* argErr);

 private:
  const GUID* iid_;
  const GUID* libid_;
  WORD major_, minor_;
  ITypeInfo* info_ = nullptr;
};

// The module's type library (from the module file itself).
HRESULT LoadModuleTypeLib(const GUID& libid, WORD major, WORD minor, ITypeLib** out);

// Dual interface T served from the type library.
template <class T, const IID* piid, const GUID* plibid, WORD major = 1, WORD minor = 0>
class IDispatchImpl : public T {
 public:
  STDMETHOD(GetTypeInfoCount)(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
  }
  STDMETHOD(GetTypeInfo)(UINT index, LCID lcid, ITypeInfo** out) override {
    return Holder().GetTypeInfo(index, lcid, out);
  }
  STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override {
    return Holder().GetIDsOfNames(riid, names, count, lcid, ids);
  }
  STDMETHOD(Invoke)(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                    EXCEPINFO* excep, UINT* argErr) override {
    return Holder().Invoke(static_cast<T*>(this), id, riid, lcid, flags, params, result, excep, argErr);
  }

  static CComTypeInfoHolder& Holder() {
    static CComTypeInfoHolder holder(piid, plibid, major, minor);
    return holder;
  }
};

}  // namespace atl
