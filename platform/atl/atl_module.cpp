/*
 * Serves COM classes from a DLL. A class request walks the null-terminated object map and gets a
 * ClassFactory, whose CreateInstance forwards to the creator in the matching row. One lock count,
 * shared by class objects, server locks and live objects, decides whether the DLL may unload. Type
 * library calls read the module's own file, so a DLL must call SetModuleInstance first or the
 * executable's path is used.
 */
#include "atl_module.h"
#include "atl_object_root.h"

#include <new>
#include <oleauto.h>

namespace atl {
namespace {

LONG g_lockCount = 0;
HINSTANCE g_instance = nullptr;

// The class object of one object-map entry.
class ClassFactory : public IClassFactory {
 public:
  // A class object holds a module lock for its whole life, so DllCanUnloadNow answers S_FALSE
  // while a client still keeps one.
  explicit ClassFactory(CreatorFunc create) : create_(create) { ModuleLock(); }
  virtual ~ClassFactory() { ModuleUnlock(); }

  STDMETHOD(QueryInterface)(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
      *out = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return InterlockedIncrement(&ref_); }
  STDMETHOD_(ULONG, Release)() override {
    ULONG n = InterlockedDecrement(&ref_);
    if (n == 0) delete this;
    return n;
  }
  STDMETHOD(CreateInstance)(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // An aggregate must be asked for its own IUnknown.
    if (outer && !IsEqualIID(iid, IID_IUnknown)) return CLASS_E_NOAGGREGATION;
    return create_(outer, iid, out);
  }
  STDMETHOD(LockServer)(BOOL lock) override {
    if (lock) ModuleLock(); else ModuleUnlock();
    return S_OK;
  }

 private:
  LONG ref_ = 0;
  CreatorFunc create_;
};

}  // namespace

void ModuleLock() { InterlockedIncrement(&g_lockCount); }
void ModuleUnlock() { InterlockedDecrement(&g_lockCount); }
// Exchanging 0 for 0 leaves the value unchanged and gives an atomic read.
LONG ModuleLockCount() { return InterlockedCompareExchange(&g_lockCount, 0, 0); }

HINSTANCE ModuleInstance() { return g_instance ? g_instance : GetModuleHandleW(nullptr); }
void SetModuleInstance(HINSTANCE instance) { g_instance = instance; }

bool ModulePath(wchar_t* out, DWORD size) {
  DWORD n = GetModuleFileNameW(ModuleInstance(), out, size);
  return n > 0 && n < size;
}

// A non-null path needs room for MAX_PATH characters; it receives the module path, which
// RegisterTypeLib then passes on.
HRESULT LoadModuleTypeLibFile(ITypeLib** out, wchar_t* path) {
  wchar_t own[MAX_PATH];
  if (!path) path = own;
  if (!ModulePath(path, MAX_PATH)) return HRESULT_FROM_WIN32(GetLastError());
  // REGKIND_NONE loads the library without registering it.
  return LoadTypeLibEx(path, REGKIND_NONE, out);
}

CAtlDllModule::CAtlDllModule(const ObjectMapEntry* objectMap, const GUID& libid)
    : map_(objectMap), libid_(libid) {
  for (const ObjectMapEntry* e = map_; e && e->clsid; ++e)
    if (e->objectMain) e->objectMain(true);
}

CAtlDllModule::~CAtlDllModule() {
  for (const ObjectMapEntry* e = map_; e && e->clsid; ++e)
    if (e->objectMain) e->objectMain(false);
}

HRESULT CAtlDllModule::DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  for (const ObjectMapEntry* e = map_; e && e->clsid; ++e) {
    if (!IsEqualCLSID(*e->clsid, clsid)) continue;
    auto* factory = new (std::nothrow) ClassFactory(e->create);
    if (!factory) return E_OUTOFMEMORY;
    // The count starts at 0. This reference makes it 1 and a successful query 2, so Release leaves
    // the caller's 1; after a failed query Release reaches 0 and deletes the factory.
    factory->AddRef();
    HRESULT hr = factory->QueryInterface(iid, out);
    factory->Release();
    return hr;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CAtlDllModule::RegisterTypeLib() {
  wchar_t path[MAX_PATH];
  ITypeLib* lib = nullptr;
  HRESULT hr = LoadModuleTypeLibFile(&lib, path);
  if (FAILED(hr)) return hr;
  hr = ::RegisterTypeLib(lib, path, nullptr);
  lib->Release();
  return hr;
}

HRESULT CAtlDllModule::UnregisterTypeLib() {
  ITypeLib* lib = nullptr;
  HRESULT hr = LoadModuleTypeLibFile(&lib);
  if (FAILED(hr)) return hr;
  TLIBATTR* attr = nullptr;
  hr = lib->GetLibAttr(&attr);
  if (SUCCEEDED(hr)) {
    hr = ::UnRegisterTypeLib(attr->guid, attr->wMajorVerNum, attr->wMinorVerNum, attr->lcid, attr->syskind);
    // The attributes belong to the library, so they go back before it is released.
    lib->ReleaseTLibAttr(attr);
  }
  lib->Release();
  return hr;
}

HRESULT InternalQueryInterface(void* object, const ComMapEntry* entries, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  auto base = reinterpret_cast<DWORD_PTR>(object);
  if (IsEqualIID(iid, IID_IUnknown)) {
    // IUnknown is answered from the first row whichever interface was asked, because COM identity
    // needs the same pointer from every such query. The first row must therefore be a real
    // interface.
    auto* unk = reinterpret_cast<IUnknown*>(base + entries[0].offset);
    unk->AddRef();
    *out = unk;
    return S_OK;
  }
  for (const ComMapEntry* e = entries; e->iid; ++e) {
    if (!IsEqualIID(*e->iid, iid)) continue;
    if (e->kind == ComMapEntry::kImplementation) {
      *out = object;
      return S_OK;
    }
    auto* unk = reinterpret_cast<IUnknown*>(base + e->offset);
    unk->AddRef();
    *out = unk;
    return S_OK;
  }
  return E_NOINTERFACE;
}

}  // namespace atl
