/*
 * Joins an edit box and an image button into one control. Both children are created in
 * FinalConstruct, before attributes arrive, and SetAttribute then shares each attribute out
 * between them and the control itself. Painting draws a dotted frame and then the children inside
 * it.
 */
#include "ui_search_edit.h"

#include "draw_helpers.h"
#include "rect_string.h"
#include "theme_registry.h"
#include "ui_edit.h"
#include "ui_image_button.h"
#include "ui_message.h"

using atl::CComPtr;
using atl::CComQIPtr;

namespace {

template <class Itf>
CComQIPtr<Itf> As(IUnknown* p) {
  return CComQIPtr<Itf>(p);
}

}  // namespace

template <class T, class Itf>
HRESULT CUISearchEdit::AddOwnChild(atl::CComPtr<Itf>& held) {
  // A child already held is kept, so a repeated call adds no second one.
  if (held) return S_OK;
  CComPtr<IUIControl> child;
  HRESULT hr = atl::CreateComObject<T, IUIControl>(&child);
  if (FAILED(hr)) return hr;
  AddChild(child);
  held = As<Itf>(child);
  return S_OK;
}

HRESULT CUISearchEdit::FinalConstruct() {
  HRESULT hr = AddOwnChild<CUIEdit>(edit_);
  return FAILED(hr) ? hr : AddOwnChild<CUIImageButton>(button_);
}

void CUISearchEdit::FinalRelease() {
  button_.Release();
  edit_.Release();
}

STDMETHODIMP CUISearchEdit::LoadAttributes(IUIThemeNode* node) {
  HRESULT hr = IUIControlImpl<CUISearchEdit>::LoadAttributes(node);
  if (FAILED(hr)) return hr;
  CComPtr<IUIWindow> owner;
  GetOwnerWindow(&owner);
  // The children were made before there was an owner window, so they are given it here.
  if (owner) {
    if (auto edit = As<IUIControl>(edit_)) edit->SetOwnerWindow(owner);
    if (auto button = As<IUIControl>(button_)) button->SetOwnerWindow(owner);
  }
  return S_OK;
}

STDMETHODIMP CUISearchEdit::SetAttribute(LPCWSTR name, LPCWSTR value) {
  if (!name || !value) return E_INVALIDARG;
  auto edit = As<IUIControl>(edit_);
  auto button = As<IUIControl>(button_);
  if (!edit || !button) return E_FAIL;
  if (wcscmp(name, L"rect") == 0) {
    const RECT r = ParseRectString(value);
    // The button is a square at the right, as wide as the control is high: 10,5,210,25 gives the
    // button 190 to 210 and the edit 10 to 190.
    const LONG h = r.bottom - r.top;
    button->SetAttribute(L"rect", RectToString(RECT{r.right - h, r.top, r.right, r.bottom}).c_str());
    edit->SetAttribute(L"rect", RectToString(RECT{r.left, r.top, r.right - h, r.bottom}).c_str());
    return FAILED(IUIControlImpl<CUISearchEdit>::SetAttribute(name, value)) ? E_FAIL : S_OK;
  }
  // These two belong to the button alone; the edit and the base do not see them.
  if (wcscmp(name, L"image") == 0 || wcscmp(name, L"onclick") == 0) return button->SetAttribute(name, value);
  // The edit's result is ignored, so an attribute it refuses can still succeed through the base.
  edit->SetAttribute(name, value);
  return FAILED(IUIControlImpl<CUISearchEdit>::SetAttribute(name, value)) ? E_FAIL : S_OK;
}

STDMETHODIMP CUISearchEdit::SetFocused(BOOL focused) {
  // Keyboard focus goes to the edit; the button is not told.
  if (auto edit = As<IUIControl>(edit_)) edit->SetFocused(focused);
  return S_OK;
}

STDMETHODIMP_(BOOL) CUISearchEdit::OnPaint(HDC hdc, const RECT* paint) {
  if (!IsDrawEnabled() || !IsVisible()) return FALSE;
  const RECT r = control_logic::BaseRect(this);
  Draw3dFrame(hdc, GetThemeRegistry()->GetCurrentTheme(), r.left, r.top, r.right, r.bottom, 46, 46, kNoColor,
              kFrameDotted);
  if (auto edit = As<IUIMessage>(edit_)) edit->OnPaint(hdc, paint);
  if (auto button = As<IUIMessage>(button_)) button->OnPaint(hdc, paint);
  return TRUE;
}
