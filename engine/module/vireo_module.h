// The Vireo module object, its object map and its class table.
#pragma once
#include "atl.h"

class CVireoModule : public atl::CAtlDllModule {
 public:
  CVireoModule();
  HRESULT RegisterServer();
  HRESULT UnregisterServer();
};

extern CVireoModule _AtlModule;

// Creates an object of a class of the object map (CLASS_E_CLASSNOTAVAILABLE
// for a class the module does not serve).
HRESULT CreateModuleObject(REFCLSID clsid, IUnknown* outer, REFIID iid, void** out);

// The registered classes, in registration order.
const atl::ClassRegistration* VireoClassTable(size_t* count);

extern const wchar_t kVireoAppId[];
