// The sample host's site object: resource module, custom control factory
// and the message filters of its message loop.
#pragma once
#include <vector>

#include "ui_host.h"

class HostSite final : public IUIHostSite {
 public:
  explicit HostSite(IUnknown* controlFactory) : factory_(controlFactory) {
    if (factory_) factory_->AddRef();
  }
  ~HostSite() {
    if (factory_) factory_->Release();
  }

  STDMETHOD(QueryInterface)(REFIID iid, void** out) override;
  STDMETHOD_(ULONG, AddRef)() override { return InterlockedIncrement(&refs_); }
  STDMETHOD_(ULONG, Release)() override;

  STDMETHOD(GetResourceInstance)(HINSTANCE* out) override;
  STDMETHOD(Reserved4)() override { return E_NOTIMPL; }
  STDMETHOD(GetControlFactory)(IUnknown** out) override;
  STDMETHOD(AddMessageFilter)(CMessageFilter* filter) override;
  STDMETHOD(RemoveMessageFilter)(CMessageFilter* filter) override;

  // True when a filter consumed the message.
  bool PreTranslate(MSG* msg);

 private:
  LONG refs_ = 1;
  IUnknown* factory_;
  std::vector<CMessageFilter*> filters_;
};
