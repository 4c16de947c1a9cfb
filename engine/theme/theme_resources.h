// Placeholder until the drawing resources are merged.
#pragma once
#include "ui_theme.h"

class CUIThemeResources {
 public:
  HPEN GetPen(UINT) { return nullptr; }
  HFONT GetFont(UINT) { return nullptr; }
  HBRUSH GetBrush(UINT) { return nullptr; }
  COLORREF GetColor(UINT) { return 0; }
  HICON GetIcon(int, int) { return nullptr; }
  HRESULT GetTextMetrics(int, TEXTMETRICW*, HWND) { return E_FAIL; }
  BOOL GetColorPair(UINT, COLORREF*, COLORREF*) { return FALSE; }
  HRESULT GetWindowMetrics(UIWindowMetrics*) { return E_FAIL; }
  HRESULT GetUIFlags(BYTE**) { return E_FAIL; }
  void SetUIFlags(const WORD*) {}
  HBITMAP LoadSkinBitmap(LPCWSTR, long) { return nullptr; }
};
