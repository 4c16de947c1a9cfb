// A theme double whose resource slots are a real CUIThemeResources. The
// start window that text metrics are measured with is the test's.
#pragma once
#include <windows.h>

#include "null_interfaces.h"
#include "theme_resources.h"

namespace testing_support {

// Overrides only the methods that resources can answer. The rest, such as FindControl and
// GetOnloadControl, keep failing as in NullUITheme, and so does QueryInterface for IUIControl
// until control is set.
class ResourceTheme : public NullUITheme {
 public:
  STDMETHOD_(HPEN, GetPen)(UINT index) override { return resources.GetPen(index); }
  STDMETHOD_(HFONT, GetFont)(UINT index) override { return resources.GetFont(index); }
  STDMETHOD_(HBRUSH, GetBrush)(UINT index) override { return resources.GetBrush(index); }
  STDMETHOD_(COLORREF, GetColor)(UINT index) override { return resources.GetColor(index); }
  STDMETHOD_(HICON, GetIcon)(int iconIndex, int size) override { return resources.GetIcon(iconIndex, size); }
  // The interface has no window parameter, so startWindow is added here, read afresh on each call;
  // a test may change it between calls.
  STDMETHOD(GetTextMetrics)(int fontIndex, TEXTMETRICW* out) override {
    return resources.GetTextMetrics(fontIndex, out, startWindow);
  }
  STDMETHOD_(BOOL, GetColorPair)(UINT index, COLORREF* first, COLORREF* second) override {
    return resources.GetColorPair(index, first, second);
  }
  STDMETHOD(GetWindowMetrics)(UIWindowMetrics* out) override { return resources.GetWindowMetrics(out); }
  STDMETHOD(GetUIFlags)(BYTE** out) override { return resources.GetUIFlags(out); }
  // Goes to the same object that GetUIFlags reads; the base version would drop the flags.
  STDMETHOD_(void, SetUIFlags)(const WORD* flags) override { resources.SetUIFlags(flags); }
  STDMETHOD_(HBITMAP, LoadSkinBitmap)(LPCWSTR name, long ignored) override {
    return resources.LoadSkinBitmap(name, ignored);
  }

  CUIThemeResources resources;
  // Passed on as it is, null included, and not destroyed here.
  HWND startWindow = nullptr;
};

}  // namespace testing_support
