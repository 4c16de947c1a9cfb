// Images (whole, one cell of a strip, nine-grid) and icons.
#include "draw_helpers.h"

#include <algorithm>

// Scales the whole image to the rectangle; the edges are turned into a width and height because
// Draw takes sizes.
HRESULT DrawImage(HDC dc, IUIImage* image, int l, int t, int r, int b) {
  if (!image) return E_INVALIDARG;
  return image->Draw(dc, l, t, r - l, b - t, 0, 0, static_cast<int>(image->GetWidth()),
                     static_cast<int>(image->GetHeight()));
}

// Draws cell frameIndex of a horizontal strip of frameCount equal cells. The index is not checked
// against the count, so callers keep it below. A count of zero draws nothing and gives S_FALSE,
// which still passes SUCCEEDED.
HRESULT DrawImageFrame(HDC dc, IUIImage* image, int l, int t, int r, int b, UINT frameIndex, UINT frameCount,
                       BOOL stretch) {
  if (!image) return E_INVALIDARG;
  if (frameCount == 0) return S_FALSE;
  UINT w = image->GetWidth();
  int h = static_cast<int>(image->GetHeight());
  int cell = static_cast<int>(w / frameCount);
  // Multiplying before dividing spreads the remainder over the strip: 11 pixels in 4 cells start
  // at 0, 2, 5 and 8, each 2 wide.
  int srcX = static_cast<int>(w * frameIndex / frameCount);
  if (stretch) return image->Draw(dc, l, t, r - l, b - t, srcX, 0, cell, h);
  // Without stretching, source and target sizes are equal, so pixels stay 1:1 and a cell larger
  // than the rectangle loses its right and bottom parts.
  int drawW = std::min(cell, r - l);
  int drawH = std::min(h, b - t);
  return image->Draw(dc, l, t, drawW, drawH, srcX, 0, drawW, drawH);
}

// Paints four corners and four edges; the centre is left as it was, so a caller that wants it
// filled does that itself.
HRESULT DrawImageNineGrid(HDC dc, IUITheme* /*theme*/, IUIImage* image, int l, int t, int r, int b,
                          int /*keyColor*/, int leftW, int rightW, int topH, int bottomH) {
  if (!image) return E_INVALIDARG;
  int W = static_cast<int>(image->GetWidth());
  int H = static_cast<int>(image->GetHeight());
  int midW = r - l - leftW - rightW;
  int midH = b - t - topH - bottomH;
  struct Piece {
    int dx, dy, dw, dh, sx, sy, sw, sh;
  };
  // Edges stretch one-pixel strips next to the corners.
  const Piece pieces[] = {
      {l, t, leftW, topH, 0, 0, leftW, topH},
      {r - rightW, t, rightW, topH, W - rightW, 0, rightW + 1, topH},
      {l + leftW, t, midW, topH, leftW, 0, 1, topH},
      {l, t + topH, leftW, midH, 0, topH, leftW, 1},
      {r - rightW - 1, t + topH, rightW, midH, W - rightW, topH, rightW, 1},
      {l, b - bottomH - 1, leftW, bottomH, 0, H - bottomH, leftW, bottomH},
      {r - rightW, b - bottomH - 1, rightW, bottomH, W - rightW, H - bottomH, rightW + 1, bottomH},
      {l + leftW, b - bottomH - 1, midW, bottomH, leftW, H - bottomH, 1, bottomH},
  };
  HRESULT hr = S_OK;
  for (const Piece& p : pieces) hr = image->Draw(dc, p.dx, p.dy, p.dw, p.dh, p.sx, p.sy, p.sw, p.sh);
  return hr;
}

SIZE IconSize(HICON icon) {
  SIZE size = {0, 0};
  ICONINFO info = {};
  // GetIconInfo hands over copies of both bitmaps, which is why they are deleted below.
  if (!icon || !GetIconInfo(icon, &info)) return size;
  BITMAP bm = {};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
  size.cx = bm.bmWidth;
  // An icon without a colour bitmap stacks two masks in one, so a 32x64 mask means a 32x32 icon.
  size.cy = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return size;
}

BOOL DrawIconInRect(HDC dc, IUITheme* /*theme*/, const RECT* rect, HICON icon) {
  if (!rect || !icon) return FALSE;
  SetBkMode(dc, TRANSPARENT);
  return DrawIconEx(dc, rect->left, rect->top, icon, rect->right - rect->left, rect->bottom - rect->top, 0,
                    nullptr, DI_NORMAL);
}

BOOL DrawThemeIcon(HDC dc, IUITheme* theme, const RECT* rect, int iconIndex) {
  if (!theme || !rect) return FALSE;
  // The largest strip size that the rectangle's width holds, at least 16.
  int width = rect->right - rect->left;
  // A width of 40 asks for size 32, which DrawIconInRect then stretches to 40.
  int size = width >= 50 ? 50 : width >= 32 ? 32 : width >= 24 ? 24 : 16;
  HICON icon = theme->GetIcon(iconIndex, size);
  if (!icon) return FALSE;
  BOOL drawn = DrawIconInRect(dc, theme, rect, icon);
  DestroyIcon(icon);
  return drawn;
}
