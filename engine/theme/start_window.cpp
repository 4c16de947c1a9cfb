/*
 * Finds a theme's start window, either from the theme itself or from a control inside it, and can
 * go on to its window handle.
 */
#include "start_window.h"

#include "atl_ptr.h"
#include "theme_registry.h"

HRESULT GetStartWindow(IUITheme* theme, IUIWindow** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!theme) return E_FAIL;
  HRESULT hr = theme->GetOnloadControl(out);
  if (FAILED(hr)) return hr;
  // The theme may succeed without a window, and callers rely on success meaning non-null.
  return *out ? S_OK : E_FAIL;
}

HRESULT GetStartWindowOf(IUIControl* control, IUIWindow** out) {
  atl::CComPtr<IUIControl> root;
  if (control) control->GetRoot(&root);
  atl::CComQIPtr<IUITheme> own(root);
  // A root that is not a theme counts as no tree, and the current theme is used.
  IUITheme* theme = own ? static_cast<IUITheme*>(own) : GetThemeRegistry()->GetCurrentTheme();
  return GetStartWindow(theme, out);
}

HWND StartWindowOf(IUIControl* control) {
  atl::CComPtr<IUIWindow> start;
  if (FAILED(GetStartWindowOf(control, &start))) return nullptr;
  return start->GetHWND();
}
