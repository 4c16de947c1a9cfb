/*
 * Attaches the library to MFC as an extension module when it is loaded and detaches it on unload;
 * a failed attach refuses the load.
 */
#include <mfc/module.h>

static AFX_EXTENSION_MODULE extensionModule = {};

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(extensionModule, instance)) return FALSE;
    new CDynLinkLibrary(extensionModule);  // joins the application's resource chain
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(extensionModule);
  }
  return TRUE;
}
