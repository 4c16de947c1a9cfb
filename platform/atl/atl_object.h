// Leaf classes that own IUnknown: plain, aggregated and contained objects,
// and the creators the class factories use.
#pragma once
#include <new>
#include "atl_module.h"
#include "atl_object_root.h"

namespace atl {

// A free-standing object: IUnknown counts on the object itself.
template <class Base>
class CComObject : public Base {
 public:
  explicit CComObject(void* = nullptr) { ModuleLock(); }
  virtual ~CComObject() {
    this->ref_ = -(LONG_MAX / 2);  // nothing in FinalRelease frees us twice
    this->FinalRelease();
    ModuleUnlock();
  }
  STDMETHOD_(ULONG, AddRef)() override { return this->InternalAddRef(); }
  STDMETHOD_(ULONG, Release)() override {
    ULONG n = this->InternalRelease();
    if (n == 0) delete this;
    return n;
  }
  STDMETHOD(QueryInterface)(REFIID iid, void** out) override { return this->_InternalQueryInterface(iid, out); }

  // A new object after FinalConstruct, with no reference held yet.
  static HRESULT CreateInstance(CComObject** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    auto* p = new (std::nothrow) CComObject();
    if (!p) return E_OUTOFMEMORY;
    p->InternalFinalConstructAddRef();
    HRESULT hr = p->FinalConstruct();
    p->InternalFinalConstructRelease();
    if (FAILED(hr)) { delete p; return hr; }
    *out = p;
    return S_OK;
  }
};

// The inner part of an aggregate: its IUnknown is the outer object's.
template <class Base>
class CComContainedObject : public Base {
 public:
  explicit CComContainedObject(IUnknown* outer) { this->SetOuter(outer); }
  STDMETHOD_(ULONG, AddRef)() override { return this->OuterAddRef(); }
  STDMETHOD_(ULONG, Release)() override { return this->OuterRelease(); }
  STDMETHOD(QueryInterface)(REFIID iid, void** out) override { return this->OuterQueryInterface(iid, out); }
};

// An aggregatable object: its own (non-delegating) IUnknown for the outer
// object, every other interface delegating to the outer object.
template <class Contained>
class CComAggObject : public IUnknown {
 public:
  explicit CComAggObject(void* outer) : contained_(static_cast<IUnknown*>(outer)) { ModuleLock(); }
  virtual ~CComAggObject() {
    ref_ = -(LONG_MAX / 2);
    contained_.FinalRelease();
    ModuleUnlock();
  }
  STDMETHOD_(ULONG, AddRef)() override { return InterlockedIncrement(&ref_); }
  STDMETHOD_(ULONG, Release)() override {
    ULONG n = InterlockedDecrement(&ref_);
    if (n == 0) delete this;
    return n;
  }
  STDMETHOD(QueryInterface)(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown)) {
      *out = static_cast<IUnknown*>(this);
      AddRef();
      return S_OK;
    }
    return contained_._InternalQueryInterface(iid, out);
  }
  HRESULT FinalConstruct() {
    contained_.InternalFinalConstructAddRef();
    HRESULT hr = contained_.FinalConstruct();
    contained_.InternalFinalConstructRelease();
    return hr;
  }
  void InternalFinalConstructAddRef() { ++ref_; }
  void InternalFinalConstructRelease() { --ref_; }

 private:
  LONG ref_ = 0;
  CComContainedObject<Contained> contained_;
};

// Creates one object of T2 and asks it for an interface.
template <class T2>
struct CComCreator {
  static HRESULT CreateInstance(void* outer, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    T2* p = new (std::nothrow) T2(outer);
    if (!p) return E_OUTOFMEMORY;
    p->InternalFinalConstructAddRef();
    HRESULT hr = p->FinalConstruct();
    p->InternalFinalConstructRelease();
    if (SUCCEEDED(hr)) hr = p->QueryInterface(iid, out);
    if (FAILED(hr)) delete p;
    return hr;
  }
};

// The plain form without an outer object, the aggregate form with one.
template <class Plain, class Aggregated>
struct CComCreator2 {
  static HRESULT CreateInstance(void* outer, REFIID iid, void** out) {
    return outer ? Aggregated::CreateInstance(outer, iid, out) : Plain::CreateInstance(nullptr, iid, out);
  }
};

// Creates an internal (unregistered) object and returns the asked interface.
template <class T, class Itf>
HRESULT CreateComObject(Itf** out) {
  return CComCreator<CComObject<T>>::CreateInstance(nullptr, __uuidof(Itf), reinterpret_cast<void**>(out));
}

}  // namespace atl
