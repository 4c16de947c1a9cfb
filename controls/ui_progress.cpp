/*
 * Loads the two bar images from attributes and paints them one over the other, then lets the
 * inherited Paint draw on top. The progress image gets the same frame as the back image except for
 * its right edge, which FilledPart derives from the full width.
 */
#include "ui_progress.h"

#include "draw_helpers.h"
#include "theme_registry.h"

void CUIProgress::FinalRelease() {
  ReleaseImage(backImage_);
  ReleaseImage(progressImage_);
}

STDMETHODIMP CUIProgress::SetAttribute(LPCWSTR name, LPCWSTR value) {
  if (!name || !value) return E_INVALIDARG;
  // The base goes first; the names below are reached only when it refuses them.
  HRESULT hr = IUIControlImpl<CUIProgress>::SetAttribute(name, value);
  if (SUCCEEDED(hr)) return hr;
  if (wcscmp(name, L"backImage") == 0) {
    hr = control_logic::LoadThemeImage(this, &backImage_, value);
    if (SUCCEEDED(hr)) Invalidate();
    return FAILED(hr) ? hr : S_OK;
  }
  if (wcscmp(name, L"progressImage") == 0) {
    hr = control_logic::LoadThemeImage(this, &progressImage_, value);
    return FAILED(hr) ? hr : S_OK;
  }
  // Only the exact text TRUE turns this on. An unknown name ends here as well and still returns
  // S_OK.
  if (wcscmp(name, L"extendable") == 0) extendable_ = wcscmp(value, L"TRUE") == 0;
  return S_OK;
}

STDMETHODIMP_(BOOL) CUIProgress::OnPaint(HDC hdc, const RECT*) {
  if (!GetThemeRegistry()->GetCurrentTheme()) return FALSE;
  const RECT& r = common_.drawRect;
  if (backImage_) DrawImageFrame(hdc, backImage_, r.left, r.top, r.right, r.bottom, 0, 1, extendable_);
  // Never wider than the bar, whatever the position.
  LONG right = r.left + FilledPart(r.right - r.left);
  if (progressImage_) DrawImageFrame(hdc, progressImage_, r.left, r.top, right, r.bottom, 0, 1, extendable_);
  Paint(hdc, 0, nullptr, 0);
  return FALSE;
}
