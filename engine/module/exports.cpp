// The four in-process server entry points and DllMain.
#include "vireo_module.h"

// On process attach, stores the DLL's instance handle and turns off thread attach and detach
// notifications. The COM exports hold no logic of their own and forward to the global _AtlModule.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    atl::SetModuleInstance(instance);
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) { return _AtlModule.DllGetClassObject(clsid, iid, out); }
STDAPI DllCanUnloadNow() { return _AtlModule.DllCanUnloadNow(); }
STDAPI DllRegisterServer() { return _AtlModule.RegisterServer(); }
STDAPI DllUnregisterServer() { return _AtlModule.UnregisterServer(); }
