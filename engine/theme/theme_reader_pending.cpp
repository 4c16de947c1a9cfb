#include "theme_objects.h"

// The package reader comes with the theme reading code; until then a theme
// cannot be built.
HRESULT CreateThemeReader(IUIThemeReader** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}
