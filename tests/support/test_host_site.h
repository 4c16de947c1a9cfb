// A host site double: its resource module is the test's choice (the test
// executable by default); the other slots do nothing.
#pragma once
#include <windows.h>

#include "null_interfaces.h"
#include "ui_host.h"

namespace testing_support {

class TestHostSite : public CountedUnknown<IUIHostSite> {
 public:
  STDMETHOD(QueryInterface)(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(IUIHostSite))) {
      *out = static_cast<IUIHostSite*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD(GetResourceInstance)(HINSTANCE* out) override {
    *out = module;
    return module ? S_OK : E_FAIL;
  }
  STDMETHOD(Reserved4)() override { return E_NOTIMPL; }
  STDMETHOD(GetControlFactory)(IUnknown** out) override {
    *out = nullptr;
    return S_OK;
  }
  STDMETHOD(AddMessageFilter)(CMessageFilter*) override { return S_OK; }
  STDMETHOD(RemoveMessageFilter)(CMessageFilter*) override { return S_OK; }

  HINSTANCE module = GetModuleHandleW(nullptr);
};

}  // namespace testing_support
