// IUIContainerImpl: IUIContainer over IUIBaseControlImpl. Only `child`
// works; the position and scroll members are accepted without effect.
#pragma once
#include "base_control_impl.h"

template <class T, class Itf>
class IUIContainerImpl : public IUIBaseControlImpl<T, Itf> {
 public:
  STDMETHOD(SetPos)(RECT) override { return S_OK; }
  STDMETHOD(GetScrollPos)(LONG*) override { return S_OK; }
  STDMETHOD(GetScrollPage)(LONG*) override { return S_OK; }
  STDMETHOD(GetScrollRange)(SIZE*) override { return S_OK; }
  STDMETHOD(SetScrollPos)(LONG) override { return S_OK; }
  STDMETHOD(EnableScrollBar)(LONG) override { return S_OK; }
  STDMETHOD(ProcessScrollbar)(RECT, LONG) override { return S_OK; }
  STDMETHOD(child)(BSTR id, IUIBaseControl** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    atl::CComPtr<IUIControl> self = this->SelfControl();
    if (!self) return E_FAIL;
    atl::CComPtr<IUIControl> found;
    HRESULT hr = self->FindChild(id, &found);
    if (FAILED(hr)) return hr;
    if (!found) return E_FAIL;
    return found->QueryInterface(IID_IUIBaseControl, reinterpret_cast<void**>(out));
  }

 protected:
  int alignment_ = 1;
};
