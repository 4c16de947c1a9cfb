// IDispEventSimpleImpl: an event sink (dispinterface) inside an object,
// advised through the source's IConnectionPointContainer, with the events'
// DISPIDs routed to the object's handlers by its sink map.
#pragma once
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>
#include <oleauto.h>

#include <vector>

namespace atl {

// An event's arguments in call order; VT_BYREF|VT_VARIANT ones unpacked to
// the variant they refer to.
class EventArgs {
 public:
  explicit EventArgs(const DISPPARAMS* params) {
    if (!params) return;
    for (UINT i = params->cArgs; i > 0; --i) {
      const VARIANT* v = &params->rgvarg[i - 1];
      if (V_VT(v) == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(v)) v = V_VARIANTREF(v);
      items_.push_back(v);
    }
  }
  UINT Count() const { return static_cast<UINT>(items_.size()); }
  // The argument, or null when the event has fewer.
  const VARIANT* At(UINT index) const { return index < items_.size() ? items_[index] : nullptr; }

 private:
  std::vector<const VARIANT*> items_;
};

template <class T>
struct SinkMapEntry {
  UINT sinkId;
  const IID* iid;
  DISPID dispid;
  void (T::*handler)(const EventArgs& args);
};

// The sink's own IUnknown and IDispatch slots, named apart so that the
// owning object's IUnknown does not take them over. The sink is part of its
// object and counts no references.
class DispEventSinkBase {
 public:
  virtual HRESULT STDMETHODCALLTYPE SinkQueryInterface(REFIID iid, void** out) = 0;
  virtual ULONG STDMETHODCALLTYPE SinkAddRef() { return 1; }
  virtual ULONG STDMETHODCALLTYPE SinkRelease() { return 1; }
  virtual HRESULT STDMETHODCALLTYPE SinkGetTypeInfoCount(UINT* count) {
    if (count) *count = 0;
    return S_OK;
  }
  virtual HRESULT STDMETHODCALLTYPE SinkGetTypeInfo(UINT, LCID, ITypeInfo** out) {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  virtual HRESULT STDMETHODCALLTYPE SinkGetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
  }
  virtual HRESULT STDMETHODCALLTYPE SinkInvoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                               EXCEPINFO*, UINT*) = 0;

 protected:
  ~DispEventSinkBase() = default;
  // The sink as the IDispatch a connection point calls (same slot layout).
  IDispatch* SinkDispatch() { return reinterpret_cast<IDispatch*>(this); }
};

template <UINT nID, class T, const IID* pdiid>
class IDispEventSimpleImpl : public DispEventSinkBase {
 public:
  HRESULT STDMETHODCALLTYPE SinkQueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, *pdiid)) {
      *out = SinkDispatch();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE SinkInvoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                       EXCEPINFO*, UINT*) override {
    for (const SinkMapEntry<T>* e = T::_GetSinkMap(); e->handler; ++e) {
      if (e->sinkId != nID || !IsEqualIID(*e->iid, *pdiid) || e->dispid != dispid) continue;
      EventArgs args(params);
      (static_cast<T*>(this)->*(e->handler))(args);
      return S_OK;
    }
    return S_OK;
  }

  HRESULT DispEventAdvise(IUnknown* source) {
    if (!source) return E_INVALIDARG;
    if (cookie_) return CONNECT_E_ADVISELIMIT;
    IConnectionPoint* point = nullptr;
    HRESULT hr = FindPoint(source, &point);
    if (FAILED(hr)) return hr;
    hr = point->Advise(reinterpret_cast<IUnknown*>(SinkDispatch()), &cookie_);
    point->Release();
    if (FAILED(hr)) cookie_ = 0;
    return hr;
  }
  HRESULT DispEventUnadvise(IUnknown* source) {
    if (!source) return E_INVALIDARG;
    if (!cookie_) return CONNECT_E_NOCONNECTION;
    IConnectionPoint* point = nullptr;
    HRESULT hr = FindPoint(source, &point);
    if (FAILED(hr)) return hr;
    hr = point->Unadvise(cookie_);
    point->Release();
    cookie_ = 0;
    return hr;
  }
  bool IsAdvised() const { return cookie_ != 0; }

 private:
  static HRESULT FindPoint(IUnknown* source, IConnectionPoint** out) {
    IConnectionPointContainer* container = nullptr;
    HRESULT hr = source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
    if (FAILED(hr)) return hr;
    if (!container) return E_NOINTERFACE;
    hr = container->FindConnectionPoint(*pdiid, out);
    container->Release();
    if (SUCCEEDED(hr) && !*out) hr = E_FAIL;
    return hr;
  }

  DWORD cookie_ = 0;
};

}  // namespace atl

#define BEGIN_SINK_MAP(cls)                                         \
  typedef cls _SinkMapClass;                                        \
  static const ::atl::SinkMapEntry<cls>* _GetSinkMap() {            \
    static const ::atl::SinkMapEntry<cls> entries[] = {
#define SINK_ENTRY_EX(id, iid, dispid, fn) {id, &iid, dispid, &_SinkMapClass::fn},
#define END_SINK_MAP()                   \
      {0, nullptr, 0, nullptr}};         \
    return entries;                      \
  }
