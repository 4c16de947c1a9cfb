// An automation object for tests: a fixed list of member names, each with a
// value that gets and calls answer (or a failure), and a record of every
// Invoke. Reference counting is the test's (see CountedUnknown).
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "atl_ptr.h"
#include "null_interfaces.h"

namespace testing_support {

class RecordingDispatch : public CountedUnknown<IDispatch> {
 public:
  struct Call {
    std::wstring name;
    WORD flags = 0;
    std::vector<atl::CComVariant> args;  // as passed: the last argument first
    std::vector<VARTYPE> types;          // the type of each of args
    std::vector<DISPID> named;
    LCID lcid = 0;
  };
  // One GetIDsOfNames: the names asked for and the locale.
  struct Lookup {
    std::vector<std::wstring> names;
    LCID lcid = 0;
  };

  RecordingDispatch(std::initializer_list<const wchar_t*> names) : names_(names.begin(), names.end()) {}

  // What a get or a call of the member answers.
  void SetValue(const wchar_t* name, const VARIANT& value) { values_[Id(name)] = value; }
  void SetFailure(const wchar_t* name, HRESULT hr) { failures_[Id(name)] = hr; }
  const atl::CComVariant& Value(const wchar_t* name) { return values_[Id(name)]; }

  std::vector<Call> calls;
  std::vector<Lookup> lookups;

  STDMETHOD(GetTypeInfoCount)(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override {
    HRESULT hr = S_OK;
    Lookup lookup;
    lookup.lcid = lcid;
    for (UINT i = 0; i < count; ++i) lookup.names.push_back(names[i] ? names[i] : L"");
    lookups.push_back(lookup);
    for (UINT i = 0; i < count; ++i) {
      ids[i] = Id(names[i]);
      if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
  }
  STDMETHOD(Invoke)(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                    UINT*) override {
    if (id < 1 || id > static_cast<DISPID>(names_.size())) return DISP_E_MEMBERNOTFOUND;
    Call call;
    call.name = names_[id - 1];
    call.flags = flags;
    call.lcid = lcid;
    for (UINT i = 0; i < params->cArgs; ++i) {
      call.types.push_back(V_VT(&params->rgvarg[i]));
      call.args.emplace_back(params->rgvarg[i]);
    }
    call.named.assign(params->rgdispidNamedArgs, params->rgdispidNamedArgs + params->cNamedArgs);
    calls.push_back(call);
    if (failures_.count(id)) return failures_[id];
    if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) && params->cArgs > 0) {
      values_[id] = params->rgvarg[0];
    } else if (result) {
      VariantCopy(result, &values_[id]);
    }
    return S_OK;
  }

 private:
  DISPID Id(const wchar_t* name) const {
    for (size_t i = 0; i < names_.size(); ++i) {
      if (name && names_[i] == name) return static_cast<DISPID>(i + 1);
    }
    return DISPID_UNKNOWN;
  }

  std::vector<std::wstring> names_;
  std::map<DISPID, atl::CComVariant> values_;
  std::map<DISPID, HRESULT> failures_;
};

}  // namespace testing_support
