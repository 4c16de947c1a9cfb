// The theme's drawing resources: colour table, pens, brushes, fonts, text
// metrics, icon strips, window metrics and UI flags. Caches fill on first
// request and are released with the object. UI thread only.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "ui_theme.h"

class CUIThemeResources {
 public:
  static const UINT kColorCount = 88;  // indices 1 to 88
  static const UINT kFontCount = 20;   // indices 1 to 20

  CUIThemeResources();
  ~CUIThemeResources();
  CUIThemeResources(const CUIThemeResources&) = delete;
  CUIThemeResources& operator=(const CUIThemeResources&) = delete;

  HPEN GetPen(UINT index);
  HFONT GetFont(UINT index);
  HBRUSH GetBrush(UINT index);
  COLORREF GetColor(UINT index);
  HICON GetIcon(int iconIndex, int size);
  // Measures with startWindow's DC once; E_FAIL without a window or DC.
  HRESULT GetTextMetrics(int fontIndex, TEXTMETRICW* out, HWND startWindow);
  BOOL GetColorPair(UINT index, COLORREF* first, COLORREF* second);
  HRESULT GetWindowMetrics(UIWindowMetrics* out);
  HRESULT GetUIFlags(BYTE** out);
  void SetUIFlags(const WORD* flags);
  HBITMAP LoadSkinBitmap(LPCWSTR name, long ignored);

 private:
  static const int kIconListCount = 4;  // sizes 16, 24, 32, 50

  void FillFonts();
  bool LoadIconLists();

  COLORREF colors_[kColorCount + 1][2];
  HPEN pens_[kColorCount + 1];
  HBRUSH brushes_[kColorCount + 1];
  LOGFONTW fonts_[kFontCount + 1];
  HFONT fontCache_[kFontCount + 1];
  TEXTMETRICW metrics_[kFontCount + 1];
  HIMAGELIST iconLists_[kIconListCount];
  UIWindowMetrics windowMetrics_;
  BYTE uiFlags_[2];
};
