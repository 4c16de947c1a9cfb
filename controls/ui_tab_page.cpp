/*
 * Holds the behaviour of one page of a tab control. The bits in pointerFlags_ are its state:
 * Enable, SetState and a click change them, StateFrame turns them into a frame number, and OnPaint
 * draws that frame before the children. Flashing works beside this with its own frame and paints
 * at once instead of waiting for a paint message. A button release goes to the inherited handler
 * first; if that declines it, the page marks itself chosen and asks its parent tab to select its
 * index.
 */
#include "ui_tab_page.h"

#include <string>

#include "control_logic.h"
#include "ui_layer.h"
#include "ui_tab.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

namespace {

// In characters; FlashTabPage cuts a caption of 600 down to 511.
const size_t kMaxCaption = 511;

// A missing attribute and a null value both come back as an empty string; callers that need to
// know whether the attribute exists ask HasAttribute.
std::wstring Attribute(IUIControl* c, LPCWSTR name) {
  CComBSTR v;
  if (c->GetAttribute(name, &v) != S_OK || !v) return std::wstring();
  return std::wstring(v);
}

bool HasAttribute(IUIControl* c, LPCWSTR name) {
  CComBSTR v;
  return c->GetAttribute(name, &v) == S_OK;
}

// Paints a control on a DC of the start window at once.
void PaintNow(IUIControl* c, long frame, BSTR text) {
  // The DC is borrowed, so each path that gets one must reach the ReleaseDC below, which finds the
  // window from the DC itself.
  HDC dc = c->GetDC();
  if (!dc) return;
  c->Paint(dc, frame, text, 0);
  ReleaseDC(WindowFromDC(dc), dc);
}

}  // namespace

// The order of the tests is the precedence: a page that is both chosen and hovered draws frame 2,
// and the disabled bit overrides both with 3.
long CUITabPage::StateFrame() const {
  if (pointerFlags_ & PAGE_DISABLED) return 3;
  if (pointerFlags_ & PAGE_CHOSEN) return 2;
  if (pointerFlags_ & PAGE_HOVER) return 1;
  return 0;
}

STDMETHODIMP CUITabPage::Enable(long bEnable) {
  for (IUIControl* c : children_)
    if (CComQIPtr<IUIBaseControl> base{c}) base->put_enabled(bEnable);
  // Turning the page on adds the chosen bit and keeps the others, while turning it off clears them
  // all, so StateFrame falls back to 0.
  if (bEnable) pointerFlags_ |= PAGE_CHOSEN;
  else pointerFlags_ = 0;
  ShowTabClose(bEnable);
  Invalidate();
  return S_OK;
}

STDMETHODIMP CUITabPage::SetTabRect(RECT rc) {
  content_ = rc;
  return S_OK;
}

STDMETHODIMP CUITabPage::SetData(BSTR strText, BSTR strData) { return SetPageData(strText, strData); }

STDMETHODIMP CUITabPage::SetSelect(unsigned int nIndex) {
  selectValue_ = static_cast<int>(nIndex);
  return S_OK;
}

STDMETHODIMP CUITabPage::SetState(int nState) {
  const UINT state = static_cast<UINT>(nState);
  // Apart from dropping the disabled bit, both branches just add bits: a chosen page that gets
  // state 0 stays chosen.
  if (state & PAGE_DISABLED) pointerFlags_ |= state;
  else pointerFlags_ = (pointerFlags_ & ~PAGE_DISABLED) | state;
  // The close button follows the state passed in, not the bits gathered in pointerFlags_. The
  // result is ignored, so a page without a close button still changes state.
  ShowTabClose((state & PAGE_INSIDE) ? TRUE : FALSE);
  Invalidate();
  return S_OK;
}

STDMETHODIMP CUITabPage::FlashTabPage(long bFlash) {
  SetAttribute(L"statecount", L"5");
  if (bFlash) {
    flashing_ = TRUE;
    // Every call with a non-zero bFlash flips the frame, 0 to 4 and then 4 to 0, so the caller
    // makes the page blink by calling again and again.
    flashFrame_ = flashFrame_ == 4 ? 0 : 4;
  } else {
    flashing_ = FALSE;
    flashFrame_ = 0;
  }
  CComPtr<IUIControl> label;
  HRESULT hr = FindChild(L"logtext1", &label);
  if (FAILED(hr)) return hr;
  // FindChild can succeed and still give no label. The flash state has already changed by then, so
  // IsFlashTabpage reports it even after this failure.
  if (!label) return E_FAIL;
  std::wstring caption;
  if (HasAttribute(label, L"text") && HasAttribute(label, L"format")) {
    caption = control_logic::FormatText(Attribute(label, L"format"), Attribute(label, L"text"));
    if (caption.size() > kMaxCaption) caption.resize(kMaxCaption);
  }
  // The page goes first, since its frame would otherwise cover the freshly painted caption.
  PaintNow(this, flashFrame_, nullptr);
  CComBSTR text(caption.c_str());
  PaintNow(label, 0, text);
  return S_OK;
}

STDMETHODIMP CUITabPage::ShowTabClose(long bShow) {
  CComPtr<IUIControl> close;
  HRESULT hr = FindChild(L"tabclose", &close);
  if (FAILED(hr)) return hr;
  if (!close) return E_FAIL;
  close->SetVisibleDeep(bShow);
  return S_OK;
}

STDMETHODIMP CUITabPage::IsFlashTabpage(int* bFlash) {
  if (!bFlash) return E_INVALIDARG;
  *bFlash = flashing_ ? 1 : 0;
  return S_OK;
}

STDMETHODIMP CUITabPage::child(BSTR bstrID, IUIBaseControl** ppChild) {
  // A lookup that succeeds without a match becomes E_FAIL here, so S_OK means that ppChild holds a
  // child.
  HRESULT hr = DirectChildById(this, bstrID, ppChild);
  if (FAILED(hr)) return hr;
  return *ppChild ? S_OK : E_FAIL;
}

// Clicks on the caption label reach the page; other children answer first.
STDMETHODIMP CUITabPage::HitTest(const POINT* pt, IUIControl** out) {
  if (!pt || !out) return E_INVALIDARG;
  *out = nullptr;
  RECT own = control_logic::BaseRect(this);
  if (!PtInRect(&own, *pt)) return S_FALSE;
  for (IUIControl* c : children_) {
    if (!c) continue;
    if (!c->IsVisible()) break;
    CComQIPtr<IUIBaseControl> base(c);
    CComBSTR id;
    if (base) base->get_id(&id);
    if (id && _wcsicmp(id, L"logtext1") == 0) continue;
    CComPtr<IUIControl> hit;
    if (c->HitTest(pt, &hit) == S_OK && hit) {
      *out = hit.Detach();
      return S_OK;
    }
  }
  *out = this;
  // The caller gets a reference to release whichever way the search ends: a hit child passes its
  // own on through Detach, and the page has to add one.
  static_cast<IUIControl*>(this)->AddRef();
  return S_OK;
}

// A copy, and its caption label, stop following their templates.
STDMETHODIMP CUITabPage::CopyFromTemplate(IUIControl* tmpl, BOOL attach) {
  // The inherited copy runs first, and its result is returned if both labels are found; with a
  // null template there is nothing to unlink.
  HRESULT hr = IUIPageControlImpl<CUITabPage>::CopyFromTemplate(tmpl, attach);
  if (!tmpl) return hr;
  tmpl->RemoveTemplateCopy(this);
  CComPtr<IUIControl> tmplLabel, label;
  HRESULT found = tmpl->FindChild(L"logtext1", &tmplLabel);
  if (FAILED(found)) return found;
  found = FindChild(L"logtext1", &label);
  if (FAILED(found)) return found;
  if (!tmplLabel || !label) return E_FAIL;
  tmplLabel->RemoveTemplateCopy(label);
  return hr;
}

STDMETHODIMP_(BOOL) CUITabPage::OnPaint(HDC hdc, const RECT* paint) {
  if (!IsVisible()) return TRUE;
  SetAttribute(L"statecount", L"5");
  // The frame comes from the state bits even while the page flashes, and it is drawn before the
  // children so that they lie on top.
  Paint(hdc, StateFrame(), nullptr, 0);
  PaintPageChildren(this, hdc, paint);
  return TRUE;
}

// The tab's page pass (0x400) places the children inside the page by their
// own position attributes.
STDMETHODIMP_(BOOL) CUITabPage::OnLayout(DWORD flags, const RECT* parent) {
  if (!parent) return FALSE;
  if (flags != 0x400) {
    IUIPageMessageImpl<CUITabPage>::OnLayout(flags, parent);
    return TRUE;
  }
  // The page's own rectangle, not the one passed in, becomes the parent rectangle of the children.
  RECT own = control_logic::BaseRect(this);
  for (size_t i = 0; i < children_.size(); ++i)
    if (CComQIPtr<IUIMessage> msg{children_[i]}) msg->OnLayout(static_cast<DWORD>(-1), &own);
  return TRUE;
}

STDMETHODIMP_(BOOL) CUITabPage::OnLButtonUp(UINT flags, int x, int y) {
  if (IUIPageMessageImpl<CUITabPage>::OnLButtonUp(flags, x, y)) return TRUE;
  RECT r;
  if (!IsEnabled() || FAILED(GetRect(&r)) || !PtInRect(&r, POINT{x, y})) return FALSE;
  pointerFlags_ |= PAGE_CHOSEN;
  // The type must be checked before the cast: the GUID_NULL query gives an untyped pointer, and
  // nothing but the type number says that it is a CUITab.
  if (parent_ && parent_->GetType() == 16) {
    void* impl = nullptr;
    if (SUCCEEDED(parent_->QueryInterface(GUID_NULL, &impl)) && impl) static_cast<CUITab*>(impl)->SelectTab(index_);
  }
  return TRUE;
}
