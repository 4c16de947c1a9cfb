#include "start_window.h"

HRESULT GetStartWindow(IUITheme* theme, IUIWindow** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!theme) return E_FAIL;
  HRESULT hr = theme->GetOnloadControl(out);
  if (FAILED(hr)) return hr;
  return *out ? S_OK : E_FAIL;
}
