/*
 * Fills a text control from a script array and gives it link behaviour. SetData empties the array
 * into items_ and composes the shown text from them and the "format" attribute. SetAttribute turns
 * the "mode" value into link_, which decides the cursor and whether a button press is taken. A
 * release inside the rectangle runs the "onclick" script in either mode.
 */
#include "ui_text.h"

#include "dispatch_call.h"
#include "draw_helpers.h"
#include "text_format.h"
#include "theme_registry.h"

STDMETHODIMP CUIText::SetData(IDispatch* values) {
  if (!values) return E_INVALIDARG;
  LONG length = 0;
  // The length is read once beforehand, because each pop below shortens the array.
  DispatchInvokeByName(values, L"length", DISPATCH_PROPERTYGET, VT_I4, &length, nullptr);
  common_.formattedText.clear();
  items_.clear();
  for (LONG i = 0; i < length; ++i) {
    // A call that fails, or an array that has run out, leaves the value empty.
    VARIANT value;
    VariantInit(&value);
    // Popping takes the last element first, so an array of "a", "b" is stored as "b", "a"; that is
    // why the placeholders are filled from the right. The script's array ends up empty.
    DispatchInvokeByName(values, L"pop", DISPATCH_METHOD, VT_VARIANT, &value, nullptr);
    if (V_VT(&value) == VT_EMPTY) break;
    std::wstring text;
    // A value that has no string form is stored as an empty item, which keeps the later values in
    // their places.
    if (SUCCEEDED(VariantChangeType(&value, &value, 0, VT_BSTR)) && V_BSTR(&value))
      text.assign(V_BSTR(&value), SysStringLen(V_BSTR(&value)));
    VariantClear(&value);
    items_.push_back(text);
  }
  atl::CComBSTR format;
  if (GetAttribute(L"format", &format) != S_OK || format.Length() == 0) return S_OK;
  common_.formattedText = FillPlaceholdersFromRight(std::wstring(format), items_);
  Invalidate();
  return S_OK;
}

STDMETHODIMP CUIText::SetAttribute(LPCWSTR name, LPCWSTR value) {
  // The base class gets the name first; "mode" is looked at when it refuses, and any other refused
  // name still returns S_OK.
  HRESULT hr = IUIControlImpl<CUIText>::SetAttribute(name, value);
  if (SUCCEEDED(hr)) return hr;
  if (!name || !value) return E_INVALIDARG;
  if (wcscmp(name, L"mode") == 0) {
    if (wcscmp(value, L"link") == 0) {
      link_ = TRUE;
    } else if (wcscmp(value, L"text") == 0) {
      link_ = FALSE;
      hitTestable_ = FALSE;
    }
  }
  return S_OK;
}

STDMETHODIMP_(BOOL) CUIText::OnPaint(HDC hdc, const RECT* paint) {
  atl::CComBSTR id;
  if (GetAttribute(L"id", &id) == S_OK && id && wcscmp(id, L"ContactHistory") == 0) {
    // The frame is drawn before the text and lies 2 units inside the control: a rectangle of 0, 0,
    // 100, 20 gets a frame from 2, 2 to 98, 18.
    RECT r = control_logic::BaseRect(this);
    Draw3dFrame(hdc, GetThemeRegistry()->GetCurrentTheme(), r.left + 2, r.top + 2, r.right - 2, r.bottom - 2, 46, 46,
                kNoColor, 0);
  }
  return IUIMessageImpl<CUIText>::OnPaint(hdc, paint);
}

STDMETHODIMP_(BOOL) CUIText::OnMouseMove(UINT, int x, int y) {
  RECT r;
  if (link_ && IsDrawEnabled() && IsVisible() && SUCCEEDED(GetRect(&r)) && PtInRect(&r, POINT{x, y}))
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
  return FALSE;
}

STDMETHODIMP_(void) CUIText::OnMouseLeave(WPARAM, LPARAM) {
  if (link_) SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

// A link takes the press; plain text leaves it unhandled.
STDMETHODIMP_(BOOL) CUIText::OnLButtonDown(UINT, int, int) { return link_; }

STDMETHODIMP_(BOOL) CUIText::OnLButtonUp(UINT flags, int x, int y) {
  RECT r;
  if (SUCCEEDED(GetRect(&r)) && PtInRect(&r, POINT{x, y})) control_logic::RunAttributeScript(this, L"onclick");
  return IUIMessageImpl<CUIText>::OnLButtonUp(flags, x, y);
}
