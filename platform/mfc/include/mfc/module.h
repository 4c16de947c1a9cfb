// Extension modules and the resource chain.
#pragma once
#include <windows.h>
#include "export.h"
#include "object.h"

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized;
  HMODULE hModule;
  HMODULE hResource;
};

// Called from an extension library's DllMain on process attach / detach.
MFC_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HMODULE hModule);
MFC_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& module);

// One link of the resource chain: the application searches the resources of
// every extension library that created one.
class MFC_API CDynLinkLibrary : public CObject {
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& module);
  ~CDynLinkLibrary() override;

  HMODULE m_hModule;
  HMODULE m_hResource;
  CDynLinkLibrary* m_pNextDLL;
};

MFC_API HINSTANCE AfxGetInstanceHandle();
MFC_API HINSTANCE AfxGetResourceHandle();
MFC_API void AfxSetResourceHandle(HINSTANCE hResource);
// The module that holds the resource: the application's resources first, then
// the extension libraries in the order they were loaded, then this layer's.
MFC_API HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);
