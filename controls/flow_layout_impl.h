// FlowLayoutImpl: what the horizontal and the vertical layout share over
// the container, message and control bases: the "Layout" attribute and the
// layout pass along their axis. The classes add their painting.
#pragma once
#include "atl.h"
#include "container_impl.h"
#include "control_impl.h"
#include "layout_flow.h"
#include "message_impl.h"
#include "VireoLib.h"

template <class T, class Itf, const IID* piid, FlowAxis axis>
class FlowLayoutImpl : public atl::IDispatchImpl<IUIContainerImpl<T, Itf>, piid, &LIBID_VireoLib, 1, 0>,
                       public IUIContainerMessageImpl<T>,
                       public IUIControlImpl<T> {
 public:
  FlowLayoutImpl() { this->hitTestable_ = FALSE; }

  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override {
    HRESULT hr = IUIControlImpl<T>::SetAttribute(name, value);
    if (SUCCEEDED(hr)) return hr;
    if (!name || !value) return E_INVALIDARG;
    ApplyLayoutAttribute(axis, name, value, &this->alignment_);
    return S_OK;
  }
  STDMETHOD_(BOOL, OnLayout)(DWORD flags, const RECT* parent) override {
    if (!parent) return FALSE;
    IUIContainerMessageImpl<T>::OnLayout(flags, parent);
    RECT own = {0, 0, 0, 0};
    this->GetRect(&own);
    return LayoutFlow(this, own, axis, this->alignment_);
  }
};
