// Fills, lines, gradients, frames, edit boxes, button faces, centred text.
#include "draw_helpers.h"
#include "draw_test_seams.h"

namespace {

typedef BOOL(WINAPI* GradientFillProc)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

// Read on each call after the cached lookup, so a test can switch it on and off at any time.
bool g_forceBands = false;

// GradientFill of the msimg32 the theme loaded, looked up once.
GradientFillProc GradientFillFunction() {
  static bool resolved = false;
  static GradientFillProc proc = nullptr;
  if (!resolved) {
    // Set before the lookup, so a failure is remembered too. GetModuleHandleW does not load the
    // library: msimg32 must be in the process before the first gradient, or bands are used from
    // then on.
    resolved = true;
    if (HMODULE msimg32 = GetModuleHandleW(L"msimg32.dll")) {
      proc = reinterpret_cast<GradientFillProc>(GetProcAddress(msimg32, "GradientFill"));
    }
  }
  return g_forceBands ? nullptr : proc;
}

void SetVertex(TRIVERTEX* v, int x, int y, COLORREF color) {
  v->x = x;
  v->y = y;
  // TRIVERTEX channels have 16 bits with the colour in the high byte: 0x80 becomes 0x8000.
  v->Red = static_cast<COLOR16>(GetRValue(color) << 8);
  v->Green = static_cast<COLOR16>(GetGValue(color) << 8);
  v->Blue = static_cast<COLOR16>(GetBValue(color) << 8);
  v->Alpha = 0xFF00;
}

// 2^k bands of mixed colours, band 0 (the "to" colour) at the bottom / right.
void FillGradientBands(HDC dc, int l, int t, int r, int b, COLORREF from, COLORREF to, bool vertical, int steps) {
  // Rounds steps down to a power of two from 2 to 64, so that the divisions below can be shifts:
  // 20 gives k = 4, 16 bands.
  int k = steps >= 64 ? 6 : steps >= 32 ? 5 : steps >= 16 ? 4 : steps >= 8 ? 3 : steps >= 4 ? 2 : 1;
  int n = 1 << k;
  for (int m = 0; m < n; ++m) {
    // Band m takes n - m parts of "to" and m parts of "from". With n = 4, to = 200 and from = 0
    // the bands are 200, 150, 100 and 50; pure "from" is never reached.
    auto mix = [&](BYTE toPart, BYTE fromPart) { return static_cast<BYTE>(((n - m) * toPart + m * fromPart) >> k); };
    COLORREF color = RGB(mix(GetRValue(to), GetRValue(from)), mix(GetGValue(to), GetGValue(from)),
                         mix(GetBValue(to), GetBValue(from)));
    RECT band;
    if (vertical) {
      // Neighbouring bands compute their common edge with the same formula, so rounding leaves no
      // gap or overlap. A height of 10 in 4 bands has edges 0, 2, 5, 7 and 10 up from the bottom.
      band = {l, b - (((b - t) * (m + 1)) >> k), r, b - (((b - t) * m) >> k)};
      // With fewer pixels than bands some bands round to nothing and need no brush.
      if (band.bottom <= band.top) continue;
    } else {
      band = {r - (((r - l) * (m + 1)) >> k), t, r - (((r - l) * m) >> k), b};
      if (band.right <= band.left) continue;
    }
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &band, brush);
    DeleteObject(brush);
  }
}

// Selects pens one after another and puts the first one's predecessor back.
class PenScope {
 public:
  explicit PenScope(HDC dc) : dc_(dc) {}
  // Runs before a pen made by the caller is deleted, provided the scope ends first; GDI objects
  // must not be deleted while selected.
  ~PenScope() {
    if (old_) SelectObject(dc_, old_);
  }
  PenScope(const PenScope&) = delete;
  PenScope& operator=(const PenScope&) = delete;
  void Use(HPEN pen) {
    if (!pen) return;
    HGDIOBJ previous = SelectObject(dc_, pen);
    // Later predecessors are pens this scope selected itself, so only the first one is worth
    // restoring.
    if (!old_) old_ = previous;
  }

 private:
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};

// Leaves the object selected on return, unlike PenScope; a null object keeps the current
// selection.
void SelectIfAny(HDC dc, HGDIOBJ object) {
  if (object) SelectObject(dc, object);
}

const wchar_t* OrEmpty(const wchar_t* text) { return text ? text : L""; }

}  // namespace

void ForceGradientBandsForTesting(bool force) { g_forceBands = force; }

// Opaque text output with no characters fills the rectangle in the background colour without
// creating a brush. The DC keeps that background colour afterwards.
BOOL FillSolidRect(HDC dc, IUITheme* /*theme*/, int l, int t, int r, int b, COLORREF color) {
  SetBkColor(dc, color);
  RECT rc = {l, t, r, b};
  return ExtTextOutW(dc, l, t, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
}

BOOL FillThemeRect(HDC dc, IUITheme* theme, int l, int t, int r, int b, int colorIndex) {
  if (!theme) return FALSE;
  return FillSolidRect(dc, theme, l, t, r, b, theme->GetColor(colorIndex));
}

// LineTo leaves out the end point, so (x2, y2) itself is not painted. The theme's pen stays
// selected.
BOOL DrawLine(HDC dc, IUITheme* theme, int x1, int y1, int x2, int y2, int penIndex) {
  if (!theme) return FALSE;
  SelectIfAny(dc, theme->GetPen(penIndex));
  MoveToEx(dc, x1, y1, nullptr);
  return LineTo(dc, x2, y2);
}

BOOL DrawRectangle(HDC dc, IUITheme* theme, int l, int t, int r, int b, int penIndex, int brushIndex) {
  if (!theme) return FALSE;
  SelectIfAny(dc, theme->GetPen(penIndex));
  // With kNoColor the hollow brush keeps the inside of the rectangle untouched.
  SelectIfAny(dc, brushIndex == kNoColor ? GetStockObject(NULL_BRUSH) : theme->GetBrush(brushIndex));
  return Rectangle(dc, l, t, r, b);
}

BOOL DrawGradientRect(HDC dc, IUITheme* /*theme*/, int l, int t, int r, int b, COLORREF from, COLORREF to,
                      BOOL vertical, int steps) {
  // Only the low byte decides: 1 is vertical, 0x100 is horizontal.
  bool down = (vertical & 0xFF) != 0;
  if (GradientFillProc gradientFill = GradientFillFunction()) {
    TRIVERTEX vertices[2];
    SetVertex(&vertices[0], l, t, from);
    SetVertex(&vertices[1], r, b, to);
    // The two numbers are indexes into vertices: upper left corner first, lower right second.
    GRADIENT_RECT piece = {0, 1};
    return gradientFill(dc, vertices, 2, &piece, 1, down ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
  }
  // The steps argument matters only on this path; GradientFill blends without bands.
  FillGradientBands(dc, l, t, r, b, from, to, down, steps);
  return TRUE;
}

// The fill covers the border pixels as well, so it has to come before the lines. Cut corners and
// dots can both be drawn in one call; the plain frame appears only when neither flag is set.
void Draw3dFrame(HDC dc, IUITheme* theme, int l, int t, int r, int b, int lightPen, int darkPen, int fillColor,
                 UINT flags) {
  if (!theme) return;
  if (fillColor != kNoColor) FillThemeRect(dc, theme, l, t, r, b, fillColor);
  if (flags & kFrameCutCorners) {
    PenScope pens(dc);
    pens.Use(theme->GetPen(lightPen));
    // One continuous path: changing the pen keeps the current position, so the dark half starts
    // where the light half ended. For 0, 0, 10, 10 it runs (0,8), (0,1), (1,0), (8,0), then dark
    // (9,1), (9,8), (8,9), (0,9). The last point is not painted, so all four corner pixels stay
    // free.
    MoveToEx(dc, l, b - 2, nullptr);
    LineTo(dc, l, t + 1);
    LineTo(dc, l + 1, t);
    LineTo(dc, r - 2, t);
    pens.Use(theme->GetPen(darkPen));
    LineTo(dc, r - 1, t + 1);
    LineTo(dc, r - 1, b - 2);
    LineTo(dc, r - 2, b - 1);
    LineTo(dc, l, b - 1);
  }
  if (flags & kFrameDotted) {
    HPEN dotted = CreatePen(PS_DOT, 1, theme->GetColor(38));
    {
      // The inner block makes the scope deselect the dotted pen before it is deleted.
      PenScope pens(dc);
      pens.Use(dotted);
      MoveToEx(dc, l, b - 1, nullptr);
      LineTo(dc, l, t);
      LineTo(dc, r - 1, t);
      LineTo(dc, r - 1, b - 1);
      LineTo(dc, l, b - 1);
    }
    if (dotted) DeleteObject(dotted);
  }
  if (!(flags & (kFrameCutCorners | kFrameDotted))) {
    PenScope pens(dc);
    pens.Use(theme->GetPen(lightPen));
    MoveToEx(dc, l, b - 1, nullptr);
    LineTo(dc, l, t);
    LineTo(dc, r - 1, t);
    pens.Use(theme->GetPen(darkPen));
    LineTo(dc, r - 1, b - 1);
    // Ends on the starting pixel, which LineTo skips, so the bottom left corner keeps the light
    // pen.
    LineTo(dc, l, b - 1);
  }
}

void DrawEditBox(HDC dc, IUITheme* theme, int l, int t, int r, int b, const wchar_t* text, UINT state,
                 UINT dtFlags, BOOL frameOnly) {
  if (!theme) return;
  int pen = 46, fill = 61;
  // Bit 0x04 outranks 0x40, here and in the text colour below; the two choices must stay in step.
  if (state & 0x04) {
    pen = 48;
    fill = 63;
  } else if (state & 0x40) {
    pen = 48;
    fill = 64;
  }
  Draw3dFrame(dc, theme, l, t, r, b, pen, pen, fill, 0);
  // The background has already been filled by now, so frameOnly leaves out just the text.
  if (frameOnly) return;
  int textColor = (state & 0x04) ? 66 : (state & 0x40) ? 67 : 65;
  SetTextColor(dc, theme->GetColor(textColor));
  SetBkMode(dc, TRANSPARENT);
  SelectIfAny(dc, theme->GetFont(1));
  RECT rc = {l + 3, t + 2, r - 3, b - 2};
  // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX shows "&" as typed.
  DrawTextW(dc, OrEmpty(text), -1, &rc, dtFlags | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_EDITCONTROL);
}

void DrawPanelFrame(HDC dc, IUITheme* theme, int l, int t, int r, int b) {
  Draw3dFrame(dc, theme, l, t, r, b, 70, 71, 68, 0);
}

// Works from the outside in, shrinking rc after each ring. For 0, 0, 100, 30 with the outer ring
// drawn, the main frame is 1, 1, 99, 29 and the face starts as 2, 2, 98, 28.
int DrawButtonFace(HDC dc, IUITheme* theme, int l, int t, int r, int b, const wchar_t* text, int padLeft,
                   int padTop, int padRight, int padBottom, UINT state, UINT dtFlags) {
  if (!theme) return 0;
  RECT rc = {l, t, r, b};
  BYTE* uiFlags = nullptr;
  // The outer ring needs both bit 0x01 and a nonzero first byte of the theme's UI flags; otherwise
  // the main frame takes the full rectangle.
  if ((state & 0x01) && SUCCEEDED(theme->GetUIFlags(&uiFlags)) && uiFlags && uiFlags[0]) {
    Draw3dFrame(dc, theme, rc.left, rc.top, rc.right, rc.bottom, 38, 38, kNoColor, kFrameCutCorners);
    InflateRect(&rc, -1, -1);
  }
  int textColor = 32, pair = 29, lightPen = 35, darkPen = 36;
  if (state & 0x04) {
    textColor = 34;
    pair = 30;
    lightPen = darkPen = 37;
  } else if (state & 0x10) {
    textColor = 33;
    pair = 31;
    // The light and dark pens trade places, which makes the face look sunken.
    lightPen = 36;
    darkPen = 35;
  }
  Draw3dFrame(dc, theme, rc.left, rc.top, rc.right, rc.bottom, lightPen, darkPen, kNoColor, kFrameCutCorners);
  InflateRect(&rc, -1, -1);
  // Tested apart from the colours, so 0x04 with 0x10 gets this ring too. Moving left and top keeps
  // those two ring lines visible, lets the gradient cover the other two, and shifts the text start
  // by a pixel.
  if (state & 0x10) {
    Draw3dFrame(dc, theme, rc.left, rc.top, rc.right, rc.bottom, 86, 86, kNoColor, 0);
    ++rc.left;
    ++rc.top;
  }
  COLORREF first = 0, second = 0;
  theme->GetColorPair(pair, &first, &second);
  DrawGradientRect(dc, theme, rc.left, rc.top, rc.right, rc.bottom, first, second, TRUE, 32);
  SelectIfAny(dc, theme->GetPen(3));
  MoveToEx(dc, rc.left, rc.top, nullptr);
  LineTo(dc, rc.left, rc.bottom - 1);
  LineTo(dc, rc.right - 2, rc.bottom - 1);
  LineTo(dc, rc.right - 2, rc.top);
  RECT textRect = {rc.left + 1 + padLeft, rc.top + 1 + padTop, rc.right - 1 - padRight, rc.bottom - 1 - padBottom};
  // A count of zero with no array tells DrawMarkupText to report no link areas.
  int noAreas = 0;
  return DrawMarkupText(dc, theme, &textRect, text, textColor, kNoColor, nullptr, &noAreas, dtFlags | DT_SINGLELINE);
}

int DrawCenteredText(HDC dc, IUITheme* theme, const RECT* rect, const wchar_t* text, int colorIndex,
                     int fontIndex) {
  if (!theme || !rect) return 0;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, theme->GetColor(colorIndex));
  SelectIfAny(dc, theme->GetFont(fontIndex));
  // DrawTextW takes a writable rectangle, so the caller's const one is copied.
  RECT rc = *rect;
  return DrawTextW(dc, OrEmpty(text), -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}
