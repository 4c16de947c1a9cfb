/*
 * Keeps the DLL's module handle at process attach and turns off thread notifications.
 */
#include <windows.h>

HMODULE g_layerModule = nullptr;

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_layerModule = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}
