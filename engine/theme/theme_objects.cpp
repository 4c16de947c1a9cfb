#include "theme_objects.h"

// The package reader and the control factory come with the theme reading
// and control-base code; until then a theme cannot be built.
HRESULT CreateThemeReader(IUIThemeReader** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

HRESULT CreateThemeFactory(IUIThemeFactory** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}
