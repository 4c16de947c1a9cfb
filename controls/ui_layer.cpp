/*
 * Implements a page whose own rectangle is kept apart from the area of its children. The box's
 * layout pass stores that area in childArea_ and places the children in it, and HitTest later
 * reads both rectangles. A click that the base class leaves over makes the layer select itself in
 * its parent box, using the index that the box gave it.
 */
#include "ui_layer.h"

#include "control_logic.h"

using atl::CComPtr;
using atl::CComQIPtr;

// The comparison is exact and the first match wins. A child that cannot be fetched or lacks
// IUIBaseControl ends the search with an error, even if a later one would match.
HRESULT DirectChildById(IUIControl* self, BSTR id, IUIBaseControl** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!id) return E_INVALIDARG;
  for (UINT i = 0; i < self->GetChildCount(); ++i) {
    CComPtr<IUIControl> c;
    HRESULT hr = self->GetChild(i, &c);
    if (FAILED(hr)) return hr;
    CComQIPtr<IUIBaseControl> base(c);
    if (!base) return E_FAIL;
    atl::CComBSTR childId;
    base->get_id(&childId);
    if (wcscmp(childId ? static_cast<const wchar_t*>(childId) : L"", id) == 0) {
      *out = base.Detach();
      return S_OK;
    }
  }
  return S_OK;
}

STDMETHODIMP CUILayer::Show(long bShow) {
  // Shows or hides the children only, while the box's put_select calls SetVisibleDeep on the layer
  // itself.
  for (IUIControl* c : children_)
    if (c) c->SetVisibleDeep(bShow);
  return S_OK;
}

STDMETHODIMP CUILayer::SetData(BSTR strText, BSTR strData) { return SetPageData(strText, strData); }

STDMETHODIMP CUILayer::SetSelect(unsigned int nIndex) {
  selectValue_ = static_cast<int>(nIndex);
  return S_OK;
}

STDMETHODIMP CUILayer::child(BSTR bstrID, IUIBaseControl** ppChild) { return DirectChildById(this, bstrID, ppChild); }

// The layer itself inside its own rectangle; inside the child area the
// children are asked as an image button asks them.
STDMETHODIMP CUILayer::HitTest(const POINT* pt, IUIControl** out) {
  if (!pt || !out) return E_INVALIDARG;
  *out = nullptr;
  RECT own = control_logic::BaseRect(this);
  // With an own rectangle of 0,0,100,20 and a child area of 0,0,100,200, the point 50,10 gives the
  // layer without asking a child, while 50,50 asks the children first.
  if (!PtInRect(&own, *pt)) {
    if (!PtInRect(&childArea_, *pt)) return S_FALSE;
    for (IUIControl* c : children_) {
      if (!c) continue;
      if (!c->IsVisible()) return S_FALSE;
      CComPtr<IUIControl> hit;
      if (SUCCEEDED(c->HitTest(pt, &hit)) && hit) {
        *out = hit.Detach();
        return S_OK;
      }
    }
  }
  *out = this;
  static_cast<IUIControl*>(this)->AddRef();
  return S_OK;
}

STDMETHODIMP_(BOOL) CUILayer::OnPaint(HDC hdc, const RECT* paint) { return PaintPageChildren(this, hdc, paint); }

// The box's pass (1024) places the children inside the box's rectangle by
// their own attributes and keeps the layer's own rectangle.
STDMETHODIMP_(BOOL) CUILayer::OnLayout(DWORD flags, const RECT* parent) {
  if (!parent) return FALSE;
  // Only the box's pass sets childArea_; until it has run the area is empty and holds no point.
  if (flags != 1024) {
    IUIPageMessageImpl<CUILayer>::OnLayout(flags, parent);
    return TRUE;
  }
  childArea_ = *parent;
  for (size_t i = 0; i < children_.size(); ++i) {
    // The children get -1 and not 1024, which a CUILayer would take for a pass from its box.
    CComQIPtr<IUIMessage> msg(children_[i]);
    if (msg) msg->OnLayout(static_cast<DWORD>(-1), parent);
  }
  return TRUE;
}

STDMETHODIMP_(BOOL) CUILayer::OnLButtonUp(UINT flags, int x, int y) {
  if (IUIPageMessageImpl<CUILayer>::OnLButtonUp(flags, x, y)) return TRUE;
  if (!IsEnabled()) return FALSE;
  // 28 is the type of a layer box. Under any other parent the click is still consumed, but selects
  // nothing.
  if (parent_ && parent_->GetType() == 28) {
    if (CComQIPtr<IUILayerBox> box{parent_}) {
      // The selection is made before the script runs, so the script sees the new one.
      box->put_select(index_);
      control_logic::RunAttributeScript(parent_, L"onSelectChange");
    }
  }
  return TRUE;
}
