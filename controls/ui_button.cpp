/*
 * Turns mouse input into a pressed look and a script call. state_ carries the press from
 * OnLButtonDown through OnMouseMove to OnLButtonUp, and OnPaint passes it to the drawing helper. A
 * release inside the button runs the script that SetAttribute stored; a timer message runs the one
 * in "onTimer".
 */
#include "ui_button.h"

#include "button_states.h"
#include "draw_helpers.h"
#include "theme_registry.h"

// The script is stored here when the base class does not succeed with the name. Other names it
// turns down still give S_OK.
STDMETHODIMP CUIButton::SetAttribute(LPCWSTR name, LPCWSTR value) {
  HRESULT hr = IUIControlImpl<CUIButton>::SetAttribute(name, value);
  if (SUCCEEDED(hr)) return hr;
  if (!name || !value) return E_INVALIDARG;
  if (wcscmp(name, L"onclick") == 0) clickScript_ = atl::CComVariant(value);
  return S_OK;
}

// Focus uses the same bit as the mouse, so losing it also ends a pushed look.
STDMETHODIMP CUIButton::SetFocused(BOOL focused) {
  if (focused) state_ |= BUTTON_PUSHED;
  else state_ &= ~BUTTON_PUSHED;
  Invalidate();
  return S_OK;
}

STDMETHODIMP_(BOOL) CUIButton::OnPaint(HDC hdc, const RECT*) {
  if (!IsDrawEnabled() || !IsVisible()) return FALSE;
  IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
  if (!theme) return FALSE;
  const RECT& r = common_.drawRect;
  DrawButtonFace(hdc, theme, r.left, r.top, r.right, r.bottom, nullptr, 4, 0, 4, 0, state_ | 1, textFlags_);
  Paint(hdc, 0, nullptr, 0);
  return TRUE;
}

// While held, leaving the button clears just the pushed look. BUTTON_HELD stays, so moving back in
// pushes it again.
STDMETHODIMP_(BOOL) CUIButton::OnMouseMove(UINT, int x, int y) {
  RECT r;
  if (FAILED(GetRect(&r)) || !(state_ & BUTTON_HELD)) return FALSE;
  if (PtInRect(&r, POINT{x, y})) state_ |= BUTTON_PUSHED;
  else state_ &= ~BUTTON_PUSHED;
  Invalidate();
  return FALSE;
}

STDMETHODIMP_(BOOL) CUIButton::OnLButtonDown(UINT, int, int) {
  state_ = PressedState(state_, current_.enabled != 0);
  Invalidate();
  return TRUE;
}

STDMETHODIMP_(BOOL) CUIButton::OnLButtonUp(UINT flags, int x, int y) {
  if (!IsDrawEnabled() || !IsVisible() || !current_.enabled) return FALSE;
  if (state_ & BUTTON_HELD) {
    // Both bits go before the script runs, so the press is over by then.
    state_ &= ~(BUTTON_HELD | BUTTON_PUSHED);
    Invalidate();
  }
  RECT r;
  // The variant holds a BSTR once "onclick" has been set; before that it is empty and nothing
  // runs.
  if (SUCCEEDED(GetRect(&r)) && PtInRect(&r, POINT{x, y}) && V_VT(&clickScript_) == VT_BSTR)
    control_logic::RunScriptText(this, V_BSTR(&clickScript_));
  return IUIMessageImpl<CUIButton>::OnLButtonUp(flags, x, y);
}

void CUIButton::OnMessageTimer(UINT) {
  atl::CComBSTR code;
  // Read again at each tick, so a changed attribute counts from the next one.
  GetAttribute(L"onTimer", &code);
  control_logic::RunScriptText(this, code ? static_cast<const wchar_t*>(code) : L"");
}
