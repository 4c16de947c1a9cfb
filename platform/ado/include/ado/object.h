// The reference-counted base of the layer's objects, their smart pointer and
// the property members through which callers read and write them.
#pragma once
#include <comdef.h>

#include "export.h"

class ADO_API CAdoObject {
 public:
  ULONG AddRef();
  ULONG Release();

 protected:
  CAdoObject();
  virtual ~CAdoObject();

 private:
  CAdoObject(const CAdoObject&) = delete;
  CAdoObject& operator=(const CAdoObject&) = delete;
  ULONG m_refs;
};

// Throws _com_error for a failed result, with the error info that the failing
// member left for this thread. Inline: thrown in the caller's module.
inline void AdoCheck(HRESULT hr) {
  if (SUCCEEDED(hr)) return;
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) != S_OK) info = nullptr;
  throw _com_error(hr, info);  // takes the reference
}

template <class T>
class TAdoPtr {
 public:
  TAdoPtr() : m_p(nullptr) {}
  TAdoPtr(T* p) : m_p(p) {
    if (m_p) m_p->AddRef();
  }
  TAdoPtr(const TAdoPtr& other) : TAdoPtr(other.m_p) {}
  ~TAdoPtr() { Release(); }

  TAdoPtr& operator=(const TAdoPtr& other) { return *this = other.m_p; }
  TAdoPtr& operator=(T* p) {
    if (p) p->AddRef();
    Release();
    m_p = p;
    return *this;
  }

  // A new object of the class; the old one is released.
  HRESULT CreateInstance() {
    *this = new T;
    return S_OK;
  }
  void Release() {
    if (m_p) {
      T* p = m_p;
      m_p = nullptr;
      p->Release();
    }
  }
  // Takes over a reference that the caller owned.
  void Attach(T* p) {
    Release();
    m_p = p;
  }
  T* Detach() {
    T* p = m_p;
    m_p = nullptr;
    return p;
  }

  T* GetInterfacePtr() const { return m_p; }
  operator T*() const { return m_p; }
  T* operator->() const {
    if (!m_p) _com_issue_error(E_POINTER);
    return m_p;
  }
  T& operator*() const { return *operator->(); }
  bool operator!() const { return m_p == nullptr; }

 private:
  T* m_p;
};

// A read-only property: reading it calls Get on the owner, which throws on failure.
template <class Owner, class T, T (Owner::*Get)()>
class TAdoGetProperty {
 public:
  explicit TAdoGetProperty(Owner* owner) : m_owner(owner) {}
  operator T() const { return (m_owner->*Get)(); }
  T operator->() const { return (m_owner->*Get)(); }

 private:
  Owner* m_owner;
};

// A property that can also be assigned.
template <class Owner, class T, T (Owner::*Get)(), void (Owner::*Put)(const T&)>
class TAdoProperty : public TAdoGetProperty<Owner, T, Get> {
 public:
  explicit TAdoProperty(Owner* owner) : TAdoGetProperty<Owner, T, Get>(owner), m_owner(owner) {}
  TAdoProperty& operator=(const T& value) {
    (m_owner->*Put)(value);
    return *this;
  }

 private:
  Owner* m_owner;
};
