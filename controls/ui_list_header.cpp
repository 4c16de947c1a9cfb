/*
 * Draws a column header and lets its right edge be dragged. OnPaint places the grip at that edge,
 * so the grip responds only after a first paint. Moving over it sets state 1, pressing there
 * starts the drag as state 2, and further moves rewrite the "rect" attribute until the button is
 * released.
 */
#include "ui_list_header.h"

#include <string>

#include "draw_helpers.h"
#include "theme_registry.h"

namespace {
const int kGripWidth = 5;
}

SIZE CUIListHeader::MeasureHeaderText() {
  SIZE size = {0, 0};
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  TEXTMETRICW tm;
  if (!theme || FAILED(theme->GetTextMetrics(5, &tm))) return size;
  atl::CComBSTR text;
  GetAttribute(L"text", &text);
  size.cx = static_cast<LONG>(text.Length()) * tm.tmAveCharWidth;
  size.cy = tm.tmHeight + tm.tmExternalLeading;
  return size;
}

STDMETHODIMP_(BOOL) CUIListHeader::OnPaint(HDC hdc, const RECT*) {
  if (!IsDrawEnabled() || !IsVisible()) return FALSE;
  const RECT r = control_logic::BaseRect(this);
  gripRect_ = RECT{r.right - kGripWidth, r.top, r.right, r.bottom};
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  if (!theme) return FALSE;
  DrawRectangle(hdc, theme, r.left, r.top, r.right, r.bottom, 20, 12);
  atl::CComBSTR text;
  GetAttribute(L"text", &text);
  DrawCenteredText(hdc, theme, &r, text ? static_cast<const wchar_t*>(text) : L"", 65, 1);
  return TRUE;
}

STDMETHODIMP_(BOOL) CUIListHeader::OnMouseMove(UINT, int x, int y) {
  if (grip_ != 2) {
    if (PtInRect(&gripRect_, POINT{x, y})) {
      grip_ = 1;
      SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
    } else {
      grip_ = 0;
      SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    }
    return 0;
  }
  RECT r = control_logic::BaseRect(this);
  // Nothing changes while the pointer stays inside the grip. With the grip at 95 to 100, x = 103
  // moves the edge to 103 and x = 90 moves it to 95. The results 5 and -5 give the caller the
  // direction, not the distance.
  if (x >= gripRect_.right) {
    r.right = x;
    gripRect_.right = x;
    gripRect_.left = x - kGripWidth;
    SetAttribute(L"rect", RectToString(r).c_str());
    Invalidate();
    return 5;
  }
  if (x <= gripRect_.left) {
    r.right = x + kGripWidth;
    gripRect_.right = x + kGripWidth;
    gripRect_.left = x;
    SetAttribute(L"rect", RectToString(r).c_str());
    Invalidate();
    return -5;
  }
  Invalidate();
  return 0;
}

STDMETHODIMP_(BOOL) CUIListHeader::OnLButtonDown(UINT, int, int) {
  if (grip_ == 1 || grip_ == 2) {
    grip_ = 2;
    SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
  } else {
    grip_ = 0;
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  }
  return TRUE;
}

STDMETHODIMP_(BOOL) CUIListHeader::OnLButtonUp(UINT, int, int) {
  grip_ = 0;
  return TRUE;
}
