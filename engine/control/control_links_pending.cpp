// Placeholders until the image and drawing code is merged.
#include "control_links.h"

HRESULT CreateImageObject(IUIImage** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}
HRESULT DrawImageFrame(HDC, IUIImage*, int, int, int, int, UINT, UINT, BOOL) { return E_NOTIMPL; }
int DrawMarkupText(HDC, IUITheme*, RECT*, const wchar_t*, int, int, RECT*, int*, UINT) { return 0; }
BOOL FillSolidRect(HDC, IUITheme*, int, int, int, int, COLORREF) { return FALSE; }
HRESULT DrawImageNineGrid(HDC, IUITheme*, IUIImage*, int, int, int, int, int, int, int, int, int) { return E_NOTIMPL; }
