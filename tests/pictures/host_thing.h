// The host's automation object: a dual interface answered from its own
// type library. Reference counting is the test's (refs).
#pragma once
#include <windows.h>
#include <oleauto.h>

#include "host_thing_idl.h"

namespace testing_support {

// What the object's failing member answers.
const HRESULT kHostFailure = 0x80040205;

class HostThing : public IHostThing {
 public:
  HostThing();
  ~HostThing();
  bool Loaded() const { return info_ != nullptr; }
  LONG refs = 1;

  STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
  STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
  STDMETHOD_(ULONG, Release)() override { return --refs; }
  STDMETHOD(GetTypeInfoCount)(UINT* count) override;
  STDMETHOD(GetTypeInfo)(UINT index, LCID, ITypeInfo** out) override;
  STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  STDMETHOD(Invoke)(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                    UINT* argErr) override;
  STDMETHOD(Hidden)() override { return S_OK; }
  STDMETHOD(get_text)(BSTR* out) override;
  STDMETHOD(Fail)() override { return kHostFailure; }
  STDMETHOD(Twice)(LONG value, LONG* out) override;

 private:
  ITypeInfo* info_ = nullptr;
};

}  // namespace testing_support
