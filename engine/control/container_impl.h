// IUIContainerImpl: IUIContainer over IUIBaseControlImpl. Only `child`
// works; the position and scroll members are accepted without effect.
#pragma once
#include "base_control_impl.h"

// The direct child of self whose "id" is id, as IUIBaseControl; E_FAIL
// when there is none.
inline HRESULT DirectChildById(IUIControl* self, BSTR id, IUIBaseControl** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!self) return E_FAIL;
  atl::CComPtr<IUIControl> found;
  HRESULT hr = self->FindChild(id, &found);
  if (FAILED(hr)) return hr;
  if (!found) return E_FAIL;
  return found->QueryInterface(IID_IUIBaseControl, reinterpret_cast<void**>(out));
}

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
  STDMETHOD(child)(BSTR id, IUIBaseControl** out) override { return DirectChildById(this->SelfControl(), id, out); }

 protected:
  int alignment_ = 1;
};
