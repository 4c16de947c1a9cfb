/*
 * Asks the registry's host site for the module through a borrowed pointer, which is not released
 * here.
 */
#include "host_resources.h"

#include "theme_registry.h"

HINSTANCE GetHostResourceModule() {
  CThemeRegistry* registry = GetThemeRegistry();
  IUIHostSite* site = registry ? registry->GetHostSite() : nullptr;
  HINSTANCE module = nullptr;
  if (!site || FAILED(site->GetResourceInstance(&module))) return nullptr;
  return module;
}
