/*
 * Paints one row of the drop-down list and passes a press on it to the combo box. The combo box
 * sets the index after adding or removing items, and the row hands that index back through
 * SelectItem.
 */
#include "ui_combo_item.h"

#include "draw_helpers.h"
#include "theme_registry.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

STDMETHODIMP CUIComboItem::SetIndex(LONG index) {
  index_ = index;
  return S_OK;
}

STDMETHODIMP CUIComboItem::GetIndex(LONG* index) {
  if (!index) return E_INVALIDARG;
  *index = index_;
  return S_OK;
}

STDMETHODIMP CUIComboItem::SetData(BSTR data) {
  // Copied by length, so embedded null characters survive. Null clears the data, after which
  // GetData fails.
  data_ = data ? CComBSTR(data, SysStringLen(data)) : CComBSTR();
  return S_OK;
}

STDMETHODIMP CUIComboItem::GetData(BSTR* data) {
  if (!data) return E_INVALIDARG;
  *data = nullptr;
  if (!data_) return E_FAIL;
  // The caller gets its own copy to free.
  return data_.CopyTo(data);
}

STDMETHODIMP_(BOOL) CUIComboItem::OnPaint(HDC hdc, const RECT*) {
  if (!IsDrawEnabled() || !IsVisible()) return FALSE;
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  if (!theme) return FALSE;
  const RECT r = control_logic::BaseRect(this);
  DrawPanelFrame(hdc, theme, r.left, r.top, r.right, r.bottom);
  // A square as high as the row is kept for the icon: in a row 20 high starting at 0, the text
  // begins at 25.
  RECT square = {r.left, r.top, r.left + (r.bottom - r.top), r.bottom};
  if (icon_) DrawIconInRect(hdc, theme, &square, icon_);
  else if (iconIndex_) DrawThemeIcon(hdc, theme, &square, iconIndex_);
  CComBSTR text;
  if (GetAttribute(L"text", &text) == S_OK && text) {
    RECT textRect = {square.right + 5, r.top, r.right, r.bottom};
    DrawCenteredText(hdc, theme, &textRect, text, 49, 1);
  }
  DrawLine(hdc, theme, r.left, r.bottom - 1, r.right, r.bottom - 1, 73);
  return TRUE;
}

STDMETHODIMP_(BOOL) CUIComboItem::OnLButtonDown(UINT, int, int) {
  // Without a combo box as parent, the press is left unhandled.
  CComQIPtr<IUIComboBox> combo(parent_);
  if (!combo) return FALSE;
  combo->SelectItem(index_);
  return TRUE;
}
