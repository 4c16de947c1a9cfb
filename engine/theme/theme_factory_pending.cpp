#include "theme_objects.h"

// The control factory comes with the control base; until then a theme
// cannot be built.
HRESULT CreateThemeFactory(IUIThemeFactory** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}
