// Placeholder until the image code is merged.
#include "control_links.h"

HRESULT CreateImageObject(IUIImage** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}
