// Painting helpers shared by every control. Colours, pens, brushes, fonts
// and icons come from the theme by index (colours 1 to 88, fonts 1 to 20);
// kNoColor means none where a helper says so and never reaches the theme.
// What a helper selects into the DC stays selected unless it says otherwise.
#pragma once
#include <windows.h>

#include "ui_buffer.h"
#include "ui_theme.h"

const int kNoColor = 90;

BOOL FillSolidRect(HDC dc, IUITheme* theme, int l, int t, int r, int b, COLORREF color);
BOOL FillThemeRect(HDC dc, IUITheme* theme, int l, int t, int r, int b, int colorIndex);
BOOL DrawLine(HDC dc, IUITheme* theme, int x1, int y1, int x2, int y2, int penIndex);
// brushIndex kNoColor: a hollow rectangle.
BOOL DrawRectangle(HDC dc, IUITheme* theme, int l, int t, int r, int b, int penIndex, int brushIndex);

// The whole image stretched into the rectangle.
HRESULT DrawImage(HDC dc, IUIImage* image, int l, int t, int r, int b);
// Cell frameIndex of an image of frameCount cells side by side.
HRESULT DrawImageFrame(HDC dc, IUIImage* image, int l, int t, int r, int b, UINT frameIndex, UINT frameCount,
                       BOOL stretch);
// Corners and edges around the rectangle; the centre is left to the caller.
// keyColor is not used.
HRESULT DrawImageNineGrid(HDC dc, IUITheme* theme, IUIImage* image, int l, int t, int r, int b, int keyColor,
                          int leftW, int rightW, int topH, int bottomH);

int DrawCenteredText(HDC dc, IUITheme* theme, const RECT* rect, const wchar_t* text, int colorIndex,
                     int fontIndex);
// A theme icon stretched to the rectangle.
BOOL DrawThemeIcon(HDC dc, IUITheme* theme, const RECT* rect, int iconIndex);
// The size of an icon's image (its mask's half for a monochrome icon).
SIZE IconSize(HICON icon);
// The caller's icon stretched to the rectangle; it stays the caller's.
BOOL DrawIconInRect(HDC dc, IUITheme* theme, const RECT* rect, HICON icon);

// From the colour at the top / left to the one at the bottom / right.
BOOL DrawGradientRect(HDC dc, IUITheme* theme, int l, int t, int r, int b, COLORREF from, COLORREF to,
                      BOOL vertical, int steps);

// Frame flags: cut corners, dotted frame in colour 38; neither: square.
const UINT kFrameCutCorners = 0x1;
const UINT kFrameDotted = 0x2;
void Draw3dFrame(HDC dc, IUITheme* theme, int l, int t, int r, int b, int lightPen, int darkPen, int fillColor,
                 UINT flags);
void DrawEditBox(HDC dc, IUITheme* theme, int l, int t, int r, int b, const wchar_t* text, UINT state,
                 UINT dtFlags, BOOL frameOnly);
void DrawPanelFrame(HDC dc, IUITheme* theme, int l, int t, int r, int b);
// State bits: 0x01 focused, 0x04 disabled look, 0x10 pushed.
int DrawButtonFace(HDC dc, IUITheme* theme, int l, int t, int r, int b, const wchar_t* text, int padLeft,
                   int padTop, int padRight, int padBottom, UINT state, UINT dtFlags);

// The icon of an "(i name)" tag from the host's resource module; shared:
// the system keeps it, it is not destroyed. Null when there is none.
HICON HostMarkupIcon(const wchar_t* name);
// Rich text in the markup of tags such as "(c #RRGGBB)", "(f N)", "(i N)".
// areas[0] is the hover area in screen coordinates; up to *areaCount link
// rectangles are written to areas. DT_CALCRECT measures into rect.
int DrawMarkupText(HDC dc, IUITheme* theme, RECT* rect, const wchar_t* text, int colorIndex, int backColorIndex,
                   RECT* areas, int* areaCount, UINT flags);
