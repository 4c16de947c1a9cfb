/*
 * Shows one child and hides the rest, with ShowCard doing the work for put_OnLoad, SetVisibleDeep
 * and OnPaint. The choice lives in the "onloadCtrl" attribute alone and Selection reads it afresh,
 * so a value set while the control is hidden takes effect when it is next shown or painted.
 */
#include "ui_state.h"

#include "container_impl.h"

// Negative, so FAILED() holds for it as an HRESULT.
const HRESULT kMissingChild = -1;

STDMETHODIMP CUIState::child(BSTR id, IUIBaseControl** out) { return DirectChildById(this, id, out); }

STDMETHODIMP CUIState::get_OnLoad(BSTR* id) {
  if (!id) return E_INVALIDARG;
  *id = nullptr;
  atl::CComBSTR value;
  if (GetAttribute(L"onloadCtrl", &value) == S_OK) *id = value.Detach();
  return S_OK;
}

STDMETHODIMP CUIState::put_OnLoad(BSTR id) {
  if (!id) return E_INVALIDARG;
  std::wstring selected = id;
  // An empty id leaves the attribute alone and applies the present selection again.
  if (selected.empty()) selected = Selection();
  else SetAttribute(L"onloadCtrl", id);
  if (!IsVisible()) return S_OK;  // the children follow at the next paint
  bool changed = false;
  int card = -1;
  HRESULT hr = ShowCard(selected, TRUE, &changed, &card);
  Invalidate();
  return FAILED(hr) ? hr : S_OK;
}

STDMETHODIMP CUIState::SetAttribute(LPCWSTR name, LPCWSTR value) {
  if (!name || !value) return E_INVALIDARG;
  IUIControlImpl<CUIState>::SetAttribute(name, value);
  return S_OK;
}

STDMETHODIMP CUIState::SetVisibleDeep(BOOL visible) {
  atl::CComPtr<IUIBaseControl> base = SelfBase();
  if (!base) return E_FAIL;
  LONG before = 0;
  base->get_visible(&before);
  HRESULT hr = base->put_visible(visible);
  if (FAILED(hr)) return hr;
  // The control's own change counts too; ShowCard can only turn this to true, not back.
  bool changed = (before != 0) != (visible != 0);
  int card = -1;
  hr = ShowCard(Selection(), visible, &changed, &card);
  // Only a change repaints: a state inside a card is shown again at every
  // paint of the state around it.
  if (changed) Invalidate();
  return FAILED(hr) ? hr : S_OK;
}

STDMETHODIMP CUIState::CopyFromTemplate(IUIControl* tmpl, BOOL attach) {
  if (!tmpl) return E_INVALIDARG;
  HRESULT hr = IUIControlImpl<CUIState>::CopyFromTemplate(tmpl, attach);
  atl::CComBSTR selected;
  if (tmpl->GetAttribute(L"onloadCtrl", &selected) == S_OK && selected) SetAttribute(L"onloadCtrl", selected);
  tmpl->RemoveTemplateCopy(this);
  return hr;
}

STDMETHODIMP_(BOOL) CUIState::OnPaint(HDC hdc, const RECT* paint) {
  if (!IsDrawEnabled() || !IsVisible()) return FALSE;
  bool changed = false;
  int card = -1;
  // Applied again here because SetAttribute stores a new selection without touching the children.
  ShowCard(Selection(), TRUE, &changed, &card);
  atl::CComPtr<IUIControl> shown;
  if (card >= 0 && SUCCEEDED(GetChild(static_cast<UINT>(card), &shown)) && shown) {
    atl::CComQIPtr<IUIMessage> msg(shown);
    if (msg) msg->OnPaint(hdc, paint);
  }
  return TRUE;
}

STDMETHODIMP_(BOOL) CUIState::OnLayout(DWORD flags, const RECT* parent) {
  if (!parent) return FALSE;
  IUIMessageImpl<CUIState>::OnLayout(flags, parent);
  for (UINT i = 0; i < GetChildCount(); ++i) {
    atl::CComPtr<IUIControl> c;
    if (FAILED(GetChild(i, &c)) || !c) return static_cast<BOOL>(kMissingChild);
    atl::CComQIPtr<IUIMessage> msg(c);
    // Hidden cards are laid out as well, so one that is switched to later already has its place.
    if (msg) msg->OnLayout(flags, parent);
  }
  return TRUE;
}

HRESULT CUIState::ShowCard(const std::wstring& selected, BOOL cardVisible, bool* changed, int* card) {
  *card = -1;
  for (UINT i = 0; i < GetChildCount(); ++i) {
    atl::CComPtr<IUIControl> c;
    if (FAILED(GetChild(i, &c)) || !c) return kMissingChild;
    atl::CComBSTR id;
    c->GetAttribute(L"id", &id);
    // With ids "a" and "b" and selection "b", child 0 is hidden and card becomes 1. An unknown id
    // hides all children and leaves card at -1. If two children share the id, both are shown and
    // card names the later one.
    const bool isCard = selected.empty() ? i == 0 : (id && selected == static_cast<const wchar_t*>(id));
    if (isCard) *card = static_cast<int>(i);
    const BOOL before = c->IsVisible();
    c->SetVisibleDeep(isCard && cardVisible);
    if ((c->IsVisible() != 0) != (before != 0)) *changed = true;
  }
  return S_OK;
}

std::wstring CUIState::Selection() {
  atl::CComBSTR value;
  if (GetAttribute(L"onloadCtrl", &value) != S_OK || !value) return std::wstring();
  return std::wstring(value);
}
