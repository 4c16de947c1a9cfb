// Smart holders for interface pointers, BSTRs and VARIANTs.
#pragma once
#include <windows.h>
#include <oleauto.h>
#include <memory>
#include <utility>

namespace atl {

// Owns one reference to a COM object, or none when p_ is null. A raw pointer given to the
// constructor or assignment gets its own AddRef, while Attach takes over the caller's reference.
template <class T>
class CComPtr {
 public:
  CComPtr() = default;
  CComPtr(T* p) : p_(p) { if (p_) p_->AddRef(); }
  CComPtr(const CComPtr& o) : CComPtr(o.p_) {}
  CComPtr(CComPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  ~CComPtr() { Release(); }
  // AddRef comes before Release so that assigning the pointer already held cannot destroy the
  // object in between.
  CComPtr& operator=(T* p) { if (p) p->AddRef(); Release(); p_ = p; return *this; }
  CComPtr& operator=(const CComPtr& o) { return *this = o.p_; }
  CComPtr& operator=(CComPtr&& o) noexcept { if (this != std::addressof(o)) { Release(); p_ = o.p_; o.p_ = nullptr; } return *this; }

  // p_ is cleared before the call because the object's destruction may run code that comes back to
  // this holder.
  void Release() { if (p_) { T* p = p_; p_ = nullptr; p->Release(); } }
  T* Detach() { T* p = p_; p_ = nullptr; return p; }
  void Attach(T* p) { Release(); p_ = p; }
  HRESULT CopyTo(T** out) const {
    if (!out) return E_POINTER;
    *out = p_;
    if (p_) p_->AddRef();
    return S_OK;
  }
  template <class Q>
  HRESULT QueryInterface(Q** out) const {
    if (!out) return E_POINTER;
    *out = nullptr;
    return p_ ? p_->QueryInterface(__uuidof(Q), reinterpret_cast<void**>(out)) : E_NOINTERFACE;
  }
  HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer = nullptr, DWORD ctx = CLSCTX_ALL) {
    Release();
    return ::CoCreateInstance(clsid, outer, ctx, __uuidof(T), reinterpret_cast<void**>(&p_));
  }

  T* operator->() const { return p_; }
  operator T*() const { return p_; }
  // Gives out the raw slot for out parameters and releases nothing, so the holder must be empty
  // first or its reference is lost.
  T** operator&() { return &p_; }
  bool operator!() const { return p_ == nullptr; }

  T* p_ = nullptr;
};

// Holds the result of a QueryInterface on whatever it is given.
template <class T>
class CComQIPtr : public CComPtr<T> {
 public:
  CComQIPtr() = default;
  explicit CComQIPtr(IUnknown* u) { Assign(u); }
  CComQIPtr& operator=(IUnknown* u) { Assign(u); return *this; }

 private:
  void Assign(IUnknown* u) {
    T* p = nullptr;
    if (u) u->QueryInterface(__uuidof(T), reinterpret_cast<void**>(&p));
    // The query has already added a reference, so it is attached without another AddRef. A null
    // source or a failed query leaves the holder empty.
    this->Attach(p);
  }
};

class CComBSTR {
 public:
  CComBSTR() = default;
  CComBSTR(const wchar_t* s) : s_(s ? ::SysAllocString(s) : nullptr) {}
  CComBSTR(const wchar_t* s, UINT len) : s_(::SysAllocStringLen(s, len)) {}
  // Copies by stored length to keep embedded nulls: a, null, b stays 3 characters, where
  // SysAllocString would stop after 1.
  CComBSTR(const CComBSTR& o) : s_(o.s_ ? ::SysAllocStringLen(o.s_, ::SysStringLen(o.s_)) : nullptr) {}
  CComBSTR(CComBSTR&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
  ~CComBSTR() { ::SysFreeString(s_); }
  // The copy is made before the old string is freed, since s may point into it.
  CComBSTR& operator=(const wchar_t* s) { BSTR n = s ? ::SysAllocString(s) : nullptr; ::SysFreeString(s_); s_ = n; return *this; }
  // std::addressof is needed because operator& returns BSTR* here. The temporary swaps strings
  // with this object and frees the old one as it dies.
  CComBSTR& operator=(const CComBSTR& o) { if (this != std::addressof(o)) *this = CComBSTR(o); return *this; }
  CComBSTR& operator=(CComBSTR&& o) noexcept { std::swap(s_, o.s_); return *this; }

  UINT Length() const { return s_ ? ::SysStringLen(s_) : 0; }
  BSTR Copy() const { return s_ ? ::SysAllocStringLen(s_, ::SysStringLen(s_)) : nullptr; }
  BSTR Detach() { BSTR s = s_; s_ = nullptr; return s; }
  void Attach(BSTR s) { ::SysFreeString(s_); s_ = s; }
  void Empty() { ::SysFreeString(s_); s_ = nullptr; }
  HRESULT CopyTo(BSTR* out) const {
    if (!out) return E_POINTER;
    *out = Copy();
    // A null string copies as null with S_OK; a null copy of a real string means the allocation
    // failed.
    return (s_ && !*out) ? E_OUTOFMEMORY : S_OK;
  }
  operator BSTR() const { return s_; }
  BSTR* operator&() { return &s_; }
  bool operator!() const { return s_ == nullptr; }

  BSTR s_ = nullptr;
};

class CComVariant : public VARIANT {
 public:
  CComVariant() { ::VariantInit(this); }
  // VariantCopy clears its target first, so the target must already hold a valid type.
  CComVariant(const VARIANT& v) { ::VariantInit(this); ::VariantCopy(this, const_cast<VARIANT*>(&v)); }
  CComVariant(const CComVariant& v) : CComVariant(static_cast<const VARIANT&>(v)) {}
  CComVariant(const wchar_t* s) { ::VariantInit(this); vt = VT_BSTR; bstrVal = ::SysAllocString(s ? s : L""); }
  CComVariant(long l) { ::VariantInit(this); vt = VT_I4; lVal = l; }
  // Without this exact match a literal 0 would be ambiguous between long and the pointer
  // constructors.
  CComVariant(int i) : CComVariant(static_cast<long>(i)) {}
  CComVariant(IDispatch* d) { ::VariantInit(this); vt = VT_DISPATCH; pdispVal = d; if (d) d->AddRef(); }
  ~CComVariant() { ::VariantClear(this); }
  CComVariant& operator=(const CComVariant& v) { if (this != &v) { ::VariantClear(this); ::VariantCopy(this, const_cast<CComVariant*>(&v)); } return *this; }
  HRESULT Clear() { return ::VariantClear(this); }
  HRESULT ChangeType(VARTYPE type) { return ::VariantChangeType(this, this, 0, type); }
};

}  // namespace atl
