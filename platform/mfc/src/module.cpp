/*
 * Locates the module that holds a resource. An extension module is filled in by
 * AfxInitExtensionModule and then joins a linked list by constructing a CDynLinkLibrary, which
 * copies its handles, so that order matters.
 */
#include "mfc/module.h"

namespace {
HINSTANCE g_resource = nullptr;
CDynLinkLibrary* g_libraries = nullptr;
}  // namespace

extern HMODULE g_layerModule;  // dllmain.cpp

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HMODULE hModule) {
  if (!hModule) return FALSE;
  module.hModule = hModule;
  module.hResource = hModule;
  module.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& module) {
  for (CDynLinkLibrary* lib = g_libraries; lib;) {
    // Read before the delete, which unlinks and frees lib.
    CDynLinkLibrary* next = lib->m_pNextDLL;
    if (lib->m_hModule == module.hModule) delete lib;
    lib = next;
  }
  module.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& module)
    : m_hModule(module.hModule), m_hResource(module.hResource), m_pNextDLL(nullptr) {
  // Following the address of each link treats an empty list like any other; appending keeps the
  // search in order of construction.
  CDynLinkLibrary** tail = &g_libraries;
  while (*tail) tail = &(*tail)->m_pNextDLL;
  *tail = this;
}

CDynLinkLibrary::~CDynLinkLibrary() {
  for (CDynLinkLibrary** link = &g_libraries; *link; link = &(*link)->m_pNextDLL)
    if (*link == this) {
      *link = m_pNextDLL;
      break;
    }
}

HINSTANCE AfxGetInstanceHandle() { return GetModuleHandleA(nullptr); }
HINSTANCE AfxGetResourceHandle() { return g_resource ? g_resource : GetModuleHandleA(nullptr); }
void AfxSetResourceHandle(HINSTANCE hResource) { g_resource = hResource; }

HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type) {
  HINSTANCE app = AfxGetResourceHandle();
  if (FindResourceA(app, name, type)) return app;
  for (CDynLinkLibrary* lib = g_libraries; lib; lib = lib->m_pNextDLL)
    if (FindResourceA(lib->m_hResource, name, type)) return lib->m_hResource;
  if (FindResourceA(g_layerModule, name, type)) return g_layerModule;
  // No match still yields the application's handle, so a non-null result doesn't prove that the
  // resource exists.
  return app;
}
