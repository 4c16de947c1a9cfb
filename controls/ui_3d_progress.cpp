/*
 * Draws a vessel that fills with the position, built from separately loaded images and their
 * sizes. SetAttribute turns an attribute name into a member's address through ImageNamed or
 * NumberNamed and stores the value there. OnPaint then combines those sizes with position_ and
 * range_, through FilledPart, and draws from the bottom up so that later pieces overlap earlier
 * ones.
 */
#include "ui_3d_progress.h"

#include <stdlib.h>

#include "draw_helpers.h"
#include "theme_registry.h"

// Goes through the members' addresses so that ReleaseImage can null the members themselves; images
// that were not loaded are skipped there.
void CUI3DProgress::FinalRelease() {
  for (IUIImage** image : {&backImage_, &progressImage_, &lidImage_, &profileImage_, &lidBottomImage_})
    ReleaseImage(*image);
}

// Returns the member's address, so that the loader can store into it; null means that the name is
// no image. Names match case-sensitively.
IUIImage** CUI3DProgress::ImageNamed(LPCWSTR name) {
  if (wcscmp(name, L"backImage") == 0) return &backImage_;
  if (wcscmp(name, L"progressImage") == 0) return &progressImage_;
  if (wcscmp(name, L"profileImage") == 0) return &profileImage_;
  if (wcscmp(name, L"lidImage") == 0) return &lidImage_;
  if (wcscmp(name, L"lidBtmImg") == 0) return &lidBottomImage_;
  return nullptr;
}

int* CUI3DProgress::NumberNamed(LPCWSTR name) {
  if (wcscmp(name, L"profileImgHeight") == 0) return &profileHeight_;
  if (wcscmp(name, L"lidImgHeight") == 0) return &lidHeight_;
  if (wcscmp(name, L"lidImgWeight") == 0) return &lidWidth_;
  return nullptr;
}

// The base class sees the attribute first, and the names here are tried when it does not succeed.
// A name unknown to both still gives S_OK; a failed image load is reported.
STDMETHODIMP CUI3DProgress::SetAttribute(LPCWSTR name, LPCWSTR value) {
  if (!name || !value) return E_INVALIDARG;
  HRESULT hr = IUIControlImpl<CUI3DProgress>::SetAttribute(name, value);
  if (SUCCEEDED(hr)) return hr;
  if (IUIImage** image = ImageNamed(name)) {
    hr = control_logic::LoadThemeImage(this, image, value);
    if (FAILED(hr)) return hr;
    if (image == &backImage_) Invalidate();
    return S_OK;
  }
  // Text that is no number becomes 0.
  if (int* number = NumberNamed(name)) *number = _wtoi(value);
  else if (wcscmp(name, L"extendable") == 0) extendable_ = wcscmp(value, L"TRUE") == 0;
  return S_OK;
}

STDMETHODIMP_(BOOL) CUI3DProgress::OnPaint(HDC hdc, const RECT*) {
  if (!IsDrawEnabled() || !IsVisible() || !GetThemeRegistry()->GetCurrentTheme()) return FALSE;
  // At position 0 the whole vessel is left out, including the bottom piece and the lid.
  if (position_ == 0) return FALSE;
  const LONG L = common_.drawRect.left, T = common_.drawRect.top;
  const LONG R = common_.drawRect.right, B = common_.drawRect.bottom;
  const int P = profileHeight_, H = lidHeight_, W = lidWidth_;
  if (lidBottomImage_) DrawImageFrame(hdc, lidBottomImage_, L, B - P, R, B, 0, 1, FALSE);
  // The column rises from the middle of the bottom piece to at most the
  // middle of the lid, and always shows at least one pixel.
  const LONG base = B - P / 2;
  // With T 0, B 200, P 20 and H 30, base is 190 and the span 175. Position 50 of 100 fills 87
  // pixels, so the column top is at 103 and the surface piece covers 93 to 113.
  LONG fill = FilledPart(base - H / 2 - T);
  if (fill < 1) fill = 1;
  const LONG top = base - fill;
  if (progressImage_) DrawImageFrame(hdc, progressImage_, L, top, R, base, 0, 1, TRUE);
  if (profileImage_) DrawImageFrame(hdc, profileImage_, L, top - P / 2, R, top + P / 2, 0, 1, FALSE);
  // Half of what the lid is wider than the vessel: W 60 over a width of 40 gives 10 on either
  // side. A narrower lid makes it negative and insets the lid.
  const LONG A = (W - (R - L)) / 2;
  // Drawn last, so that the lid covers the end of a full column.
  if (lidImage_) DrawImageFrame(hdc, lidImage_, L - A, T + 1, R + A, T + 1 + H, 0, 1, FALSE);
  return FALSE;
}
