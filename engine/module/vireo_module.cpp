/*
 * Writes and removes the registry entries of the server and creates objects straight from the
 * object map. Registration goes from the AppID to the classes to the type library and stops at the
 * first failure; removal takes the classes first and the AppID last.
 */
#include "vireo_module.h"

#include "object_map.h"
#include "VireoLib.h"

CVireoModule::CVireoModule() : atl::CAtlDllModule(VireoObjectMap, LIBID_VireoLib) {}

HRESULT CVireoModule::RegisterServer() {
  atl::ScopedThreadLocale locale(LOCALE_SYSTEM_DEFAULT);
  HRESULT hr = atl::RegisterAppId(kVireoAppId, L"Vireo", L"Vireo.DLL");
  if (FAILED(hr)) return hr;
  wchar_t path[MAX_PATH];
  if (!atl::ModulePath(path, MAX_PATH)) return HRESULT_FROM_WIN32(GetLastError());
  size_t count = 0;
  const atl::ClassRegistration* classes = VireoClassTable(&count);
  for (size_t i = 0; i < count; ++i) {
    hr = atl::RegisterClassKeys(classes[i], L"Vireo", path, kVireoAppId);
    if (FAILED(hr)) return hr;
  }
  return RegisterTypeLib();
}

HRESULT CVireoModule::UnregisterServer() {
  atl::ScopedThreadLocale locale(LOCALE_SYSTEM_DEFAULT);
  size_t count = 0;
  const atl::ClassRegistration* classes = VireoClassTable(&count);
  for (size_t i = 0; i < count; ++i) {
    HRESULT hr = atl::UnregisterClassKeys(classes[i], L"Vireo");
    if (FAILED(hr)) return hr;
  }
  HRESULT hr = UnregisterTypeLib();
  // A type library that cannot be loaded, or whose registry keys cannot be accessed, does not stop
  // the removal, so the AppID is still taken out.
  if (FAILED(hr) && hr != TYPE_E_REGISTRYACCESS && hr != TYPE_E_CANTLOADLIBRARY) return hr;
  return atl::UnregisterAppId(kVireoAppId, L"Vireo.DLL");
}

HRESULT CreateModuleObject(REFCLSID clsid, IUnknown* outer, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // The loop relies on the closing entry with a null clsid; there is no count.
  for (const atl::ObjectMapEntry* e = _AtlModule.ObjectMap(); e->clsid; ++e)
    if (IsEqualCLSID(*e->clsid, clsid)) return e->create(outer, iid, out);
  return CLASS_E_CLASSNOTAVAILABLE;
}
