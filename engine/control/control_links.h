// What the control base calls in the image, drawing and script code.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include "dispatch_call.h"
#include "ui_buffer.h"
#include "ui_theme.h"

HRESULT CreateImageObject(IUIImage** out);
HRESULT DrawImageFrame(HDC hdc, IUIImage* image, int l, int t, int r, int b, UINT frameIndex, UINT frameCount,
                       BOOL stretch);
BOOL FillSolidRect(HDC hdc, IUITheme* theme, int l, int t, int r, int b, COLORREF color);
HRESULT DrawImageNineGrid(HDC hdc, IUITheme* theme, IUIImage* image, int l, int t, int r, int b, int ignored,
                          int leftW, int rightW, int topH, int bottomH);
int DrawMarkupText(HDC hdc, IUITheme* theme, RECT* rect, const wchar_t* text, int colorIndex, int backColorIndex,
                   RECT* areas, int* areaCount, UINT flags);
