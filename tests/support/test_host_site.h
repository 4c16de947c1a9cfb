// A host site double: its resource module is the test's choice (the test
// executable by default); the other slots do nothing.
#pragma once
#include <windows.h>

#include "single_interface.h"
#include "ui_host.h"

namespace testing_support {

class TestHostSite : public SingleInterface<IUIHostSite> {
 public:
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
