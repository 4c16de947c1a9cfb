/*
 * Keeps a set of state bits, fed by the mouse, the enabled flag and the group, and paints the
 * strip frame that FrameIndex derives from them. While the button is held, moving in or out sets
 * or clears the pushed bit; the release clears both bits in push mode, and in lever mode lets the
 * group choose. JoinGroup finds or creates the group control in the owner window, and the group's
 * choice comes back through changeState.
 */
#include "ui_image_button.h"

#include "button_states.h"
#include "theme_registry.h"
#include "ui_theme_factory.h"
#include "ui_window.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

bool CUIImageButton::Enabled() { return current_.enabled != 0; }

void CUIImageButton::RunClickScript() { control_logic::RunScriptText(this, V_BSTR(&clickScript_)); }

// The order of the tests is the priority. Held, pushed and hover together give frame 2; when the
// mouse is dragged out the pushed bit goes, and the hover bit that is left gives frame 1. A strip
// with a single state has only frame 0.
UINT CUIImageButton::FrameIndex() const {
  if (common_.stateCount == 1) return 0;
  if ((state_ & (BUTTON_HELD | BUTTON_PUSHED)) == (BUTTON_HELD | BUTTON_PUSHED)) return 2;
  if (state_ & BUTTON_HOVER) return 1;
  if (state_ & BUTTON_DISABLED) return 3;
  if (state_ & BUTTON_FIFTH) return 4;
  return 0;
}

STDMETHODIMP CUIImageButton::changeState(UINT state) {
  state_ = state;
  Invalidate();
  // The loop runs over a local list, so nested calls that touch copies_ cannot disturb it. Each
  // entry's reference is given up once its button has been told.
  std::vector<IUIControl*> copies;
  copies.swap(copies_);  // reached once: the list is emptied
  for (IUIControl* c : copies) {
    CComQIPtr<IUIImageButton> button(c);
    if (button) button->changeState(state);
    c->Release();
  }
  return S_OK;
}

STDMETHODIMP CUIImageButton::put_enabled(LONG v) {
  IUIBaseControlImpl<CUIImageButton, IUIImageButton>::put_enabled(v);
  // Only the disabled bit changes here, whereas the attribute enable="FALSE" replaces the whole
  // state.
  if (v) state_ &= ~BUTTON_DISABLED;
  else state_ |= BUTTON_DISABLED;
  Invalidate();
  return S_OK;
}

STDMETHODIMP CUIImageButton::HitTest(const POINT* pt, IUIControl** out) {
  if (!pt || !out) return E_INVALIDARG;
  *out = nullptr;
  RECT r = control_logic::BaseRect(this);
  if (!PtInRect(&r, *pt)) return S_FALSE;
  // Children are asked in index order, so the lowest index that reports a hit wins; the button
  // answers for itself only when none does.
  for (UINT i = 0; i < GetChildCount(); ++i) {
    CComPtr<IUIControl> child;
    if (FAILED(GetChild(i, &child)) || !child) continue;
    CComQIPtr<IUIBaseControl> base(child);
    if (!base) return S_OK;
    if (!child->IsVisible()) return S_FALSE;
    CComPtr<IUIControl> hit;
    if (SUCCEEDED(child->HitTest(pt, &hit)) && hit) {
      *out = hit.Detach();
      return S_OK;
    }
  }
  *out = this;
  // The caller owns the returned reference, just as it does for a child's hit passed on with
  // Detach.
  static_cast<IUIControl*>(this)->AddRef();
  return S_OK;
}

STDMETHODIMP CUIImageButton::SetAttribute(LPCWSTR name, LPCWSTR value) {
  HRESULT hr = IUIControlImpl<CUIImageButton>::SetAttribute(name, value);
  // Only names the base class refuses get past this point; those unknown here too are accepted
  // without effect.
  if (SUCCEEDED(hr)) return hr;
  if (!name || !value) return E_INVALIDARG;
  if (wcscmp(name, L"onclick") == 0) {
    clickScript_ = atl::CComVariant(value);
  } else if (wcscmp(name, L"enable") == 0) {
    if (wcscmp(value, L"FALSE") == 0) {
      current_.enabled = 0;
      state_ = BUTTON_DISABLED;
    }
  } else if (wcscmp(name, L"style") == 0) {
    if (wcscmp(value, L"lever") == 0) mode_ = 1;
  } else if (wcscmp(name, L"group") == 0) {
    return JoinGroup(value);
  }
  return S_OK;
}

// Needs an owner window, so the group attribute fails on a button for which none can be found.
HRESULT CUIImageButton::JoinGroup(LPCWSTR name) {
  CComPtr<IUIWindow> owner;
  HRESULT hr = GetOwnerWindow(&owner);
  if (FAILED(hr)) return hr;
  CComQIPtr<IUIControl> window(owner);
  if (!window) return E_FAIL;
  CComPtr<IUIControl> group;
  window->FindChild(name, &group);
  if (!group) {
    IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
    CComPtr<IUIThemeFactory> factory;
    // Attach takes over the reference that GetThemeFactory returned, without adding another.
    if (theme) factory.Attach(theme->GetThemeFactory());
    if (!factory || FAILED(factory->CreateControl(22, &group)) || !group) return E_FAIL;
    // The new group carries the name as its id, so the next button naming the same group finds
    // this one and does not create a second.
    group->SetAttribute(L"id", name);
    window->AddChild(group);
  }
  group->AddChild(this);  // the group only lists the button; its parent stays
  return S_OK;
}

STDMETHODIMP CUIImageButton::SetVisibleDeep(BOOL visible) {
  HRESULT hr = IUIControlImpl<CUIImageButton>::SetVisibleDeep(visible);
  // Hiding drops the hover and press bits, so the button does not come back looking pressed.
  if (!visible) state_ = 0;
  return FAILED(hr) ? hr : S_OK;
}

STDMETHODIMP CUIImageButton::CopyFromTemplate(IUIControl* tmpl, BOOL attach) {
  HRESULT hr = IUIControlImpl<CUIImageButton>::CopyFromTemplate(tmpl, attach);
  if (!tmpl) return E_FAIL;
  // These two go through SetAttribute again because their effect lies outside the attribute text:
  // style sets mode_, and group enters the button in its group.
  for (LPCWSTR name : {L"style", L"group"}) {
    CComBSTR v;
    if (tmpl->GetAttribute(name, &v) == S_OK && v.Length() > 0) SetAttribute(name, v);
  }
  return hr;
}

STDMETHODIMP_(BOOL) CUIImageButton::OnPaint(HDC hdc, const RECT*) {
  Paint(hdc, static_cast<long>(FrameIndex()), nullptr, 0);
  return TRUE;
}

STDMETHODIMP_(BOOL) CUIImageButton::OnMouseMove(UINT, int x, int y) {
  RECT r;
  if (!Enabled() || FAILED(GetRect(&r))) return FALSE;
  const bool inside = PtInRect(&r, POINT{x, y}) != FALSE;
  if (inside) SetCursor(LoadCursorW(nullptr, IDC_HAND));
  // While the button is held only the pushed bit follows the mouse; hover is set only when it is
  // not held.
  if (state_ & BUTTON_HELD) {
    if (inside) state_ |= BUTTON_PUSHED;
    else state_ &= ~BUTTON_PUSHED;
  } else if (inside) {
    state_ |= BUTTON_HOVER;
  }
  Invalidate();
  return FALSE;
}

STDMETHODIMP_(void) CUIImageButton::OnMouseLeave(WPARAM, LPARAM) {
  if (!Enabled()) return;
  state_ &= ~BUTTON_HOVER;
  Invalidate();
}

STDMETHODIMP_(BOOL) CUIImageButton::OnLButtonDown(UINT, int, int) {
  state_ = PressedState(state_, Enabled());
  Invalidate();
  return TRUE;
}

STDMETHODIMP_(BOOL) CUIImageButton::OnLButtonUp(UINT flags, int x, int y) {
  if (!IsDrawEnabled() || !IsVisible()) return FALSE;
  if (IUIMessageImpl<CUIImageButton>::OnLButtonUp(flags, x, y)) return TRUE;
  if (!Enabled()) return FALSE;
  // A push button springs back on release. A lever keeps its bits here, and in a group it leaves
  // the new state to select.
  if (mode_ == 0) {
    if (state_ & BUTTON_HELD) {
      state_ &= ~(BUTTON_HELD | BUTTON_PUSHED);
      Invalidate();
    }
  } else {
    CComBSTR group;
    if (GetAttribute(L"group", &group) != S_OK) return FALSE;
    if (group.Length() > 0) {
      CComPtr<IUIWindow> owner;
      GetOwnerWindow(&owner);
      CComQIPtr<IUIControl> window(owner);
      CComPtr<IUIControl> groupControl;
      if (!window || FAILED(window->FindChild(group, &groupControl)) || !groupControl) return FALSE;
      CComQIPtr<IUIGroup> members(groupControl);
      if (!members) return FALSE;
      CComBSTR id;
      GetAttribute(L"id", &id);
      // select calls changeState on the members, this button included, so state_ may be replaced
      // before the script runs.
      members->select(id);
    }
  }
  RECT r;
  // RunClickScript reads the variant as a string without checking, so the type test must come
  // first. A release outside the rectangle runs no script.
  if (V_VT(&clickScript_) == VT_BSTR && SUCCEEDED(GetRect(&r)) && PtInRect(&r, POINT{x, y})) {
    RunClickScript();
    return TRUE;
  }
  return FALSE;
}
