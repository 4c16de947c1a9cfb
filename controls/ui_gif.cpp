/*
 * Plays an animated image straight into a device context of the control's own window. FireOnload
 * takes that device context, and both OnPaint and StartPlay draw only while it is held.
 * StopAndReleaseDC ends the play on close, on release of the tree and on final release.
 */
#include "ui_gif.h"

#include "draw_helpers.h"

void CUIGif::FinalRelease() { StopAndReleaseDC(); }

// Several paths lead here, so it may run more than once for one control.
void CUIGif::StopAndReleaseDC() {
  if (common_.image) common_.image->Stop();
  dc_.Release();
}

STDMETHODIMP CUIGif::StopPlay() {
  atl::CComPtr<IUIBaseControl> base = SelfBase();
  if (!base) return E_FAIL;
  base->put_enabled(FALSE);
  if (common_.image && common_.image->IsAnimated()) common_.image->Stop();
  return S_OK;
}

STDMETHODIMP CUIGif::StartPlay() {
  // Drawing again into the kept device context restarts the image's thread
  // there; after the close there is none, and nothing plays.
  if (common_.image && common_.image->IsAnimated() && dc_.dc()) {
    const RECT& r = common_.drawRect;
    DrawImage(dc_.dc(), common_.image, r.left, r.top, r.right, r.bottom);
  }
  return S_OK;
}

STDMETHODIMP CUIGif::SetAttribute(LPCWSTR name, LPCWSTR value) {
  HRESULT hr = IUIControlImpl<CUIGif>::SetAttribute(name, value);
  // The base class goes first; of the names it refuses only onload is kept, and the others are
  // ignored with S_OK.
  if (FAILED(hr)) {
    if (!name || !value) return E_INVALIDARG;
    if (wcscmp(name, L"onload") == 0) onloadScript_ = atl::CComVariant(value);
    return S_OK;
  }
  if (wcscmp(name, L"image") == 0 && common_.image) animated_ = common_.image->IsAnimated();
  return hr;
}

STDMETHODIMP CUIGif::FireOnload(long, long) {
  if (V_VT(&onloadScript_) == VT_BSTR) control_logic::RunScriptText(this, V_BSTR(&onloadScript_));
  dc_.Take(GetHWND());
  return S_OK;
}

// The device context passed in is ignored, because the image draws into the kept one.
STDMETHODIMP_(BOOL) CUIGif::OnPaint(HDC, const RECT*) {
  if (!current_.enabled) return TRUE;
  if (!common_.image) return FALSE;
  if (common_.image->IsAnimated() && dc_.dc()) {
    const RECT& r = common_.drawRect;
    DrawImage(dc_.dc(), common_.image, r.left, r.top, r.right, r.bottom);
  }
  return TRUE;
}

STDMETHODIMP_(void) CUIGif::OnClose(WPARAM, LPARAM) { StopAndReleaseDC(); }
