// Object roots: reference count, interface table lookup, construction hooks.
#pragma once
#include <windows.h>
#include <unknwn.h>

namespace atl {

struct CComSingleThreadModel {
  static ULONG Increment(LONG* p) { return ++*p; }
  static ULONG Decrement(LONG* p) { return --*p; }
};

struct CComMultiThreadModel {
  static ULONG Increment(LONG* p) { return InterlockedIncrement(p); }
  static ULONG Decrement(LONG* p) { return InterlockedDecrement(p); }
};

// One row of a class's interface table.
struct ComMapEntry {
  enum Kind { kOffset, kImplementation };
  const IID* iid;     // null ends the table
  DWORD_PTR offset;   // from the class to the interface
  Kind kind;
};

// Walks an interface table. IID_IUnknown gives the first entry; an
// implementation entry answers GUID_NULL with the object itself, unreferenced.
HRESULT InternalQueryInterface(void* object, const ComMapEntry* entries, REFIID iid, void** out);

class CComObjectRootBase {
 public:
  HRESULT FinalConstruct() { return S_OK; }
  void FinalRelease() {}
  static void ObjectMain(bool /*starting*/) {}

  void SetOuter(IUnknown* outer) { outer_ = outer; }
  IUnknown* OuterUnknown() const { return outer_; }

  // Guards against the object being freed by reference juggling inside FinalConstruct.
  void InternalFinalConstructAddRef() { ++ref_; }
  void InternalFinalConstructRelease() { --ref_; }

 protected:
  LONG ref_ = 0;
  IUnknown* outer_ = nullptr;
};

template <class ThreadModel>
class CComObjectRootEx : public CComObjectRootBase {
 public:
  ULONG InternalAddRef() { return ThreadModel::Increment(&ref_); }
  ULONG InternalRelease() { return ThreadModel::Decrement(&ref_); }
  ULONG OuterAddRef() { return outer_->AddRef(); }
  ULONG OuterRelease() { return outer_->Release(); }
  HRESULT OuterQueryInterface(REFIID iid, void** out) { return outer_->QueryInterface(iid, out); }
  LONG RefCount() const { return ref_; }
};

}  // namespace atl

#define ATL_OFFSET_OF_CLASS(base, derived) \
  (reinterpret_cast<DWORD_PTR>(static_cast<base*>(reinterpret_cast<derived*>(8))) - 8)

#define BEGIN_COM_MAP(cls)                                                     \
 public:                                                                       \
  typedef cls _ComMapClass;                                                    \
  IUnknown* GetUnknown() {                                                     \
    return reinterpret_cast<IUnknown*>(reinterpret_cast<DWORD_PTR>(this) +     \
                                       _GetEntries()[0].offset);               \
  }                                                                            \
  HRESULT _InternalQueryInterface(REFIID iid, void** out) {                    \
    return ::atl::InternalQueryInterface(this, _GetEntries(), iid, out);       \
  }                                                                            \
  static const ::atl::ComMapEntry* _GetEntries() {                             \
    static const ::atl::ComMapEntry entries[] = {

#define COM_INTERFACE_ENTRY_IID(iid, itf) \
  {&iid, ATL_OFFSET_OF_CLASS(itf, _ComMapClass), ::atl::ComMapEntry::kOffset},
#define COM_INTERFACE_ENTRY(itf) COM_INTERFACE_ENTRY_IID(__uuidof(itf), itf)
// An interface reached through one of several bases that derive from it.
#define COM_INTERFACE_ENTRY2(itf, via)                                                     \
  {&__uuidof(itf),                                                                         \
   reinterpret_cast<DWORD_PTR>(static_cast<itf*>(static_cast<via*>(                        \
       reinterpret_cast<_ComMapClass*>(8)))) - 8,                                          \
   ::atl::ComMapEntry::kOffset},
// QueryInterface(GUID_NULL) answers the object itself without a reference.
#define COM_INTERFACE_ENTRY_IMPLEMENTATION() {&GUID_NULL, 0, ::atl::ComMapEntry::kImplementation},

#define END_COM_MAP()                                 \
      {nullptr, 0, ::atl::ComMapEntry::kOffset}};     \
    return entries;                                   \
  }
