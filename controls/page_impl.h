// The bodies that layers and tab pages share: children, attributes,
// template changes and the pointer flags.
#pragma once
#include <windows.h>

#include "control_impl.h"
#include "message_impl.h"

// Pointer flags of a page or layer.
enum PagePointerFlags : UINT {
  PAGE_DISABLED = 0x04,
  PAGE_HOVER = 0x08,
  PAGE_INSIDE = 0x10,
  PAGE_SELECTED = 0x80,
  PAGE_CHOSEN = PAGE_SELECTED | PAGE_INSIDE,
};

template <class T>
class IUIPageControlImpl : public IUIControlImpl<T> {
 public:
  STDMETHOD(AddChild)(IUIControl* child) override {
    if (!child) return E_INVALIDARG;
    IUIControlImpl<T>::AddChild(child);
    if (selectValue_ == -1) selectValue_ = 0;
    return S_OK;
  }
  // "image" loads from the theme package, "text" is kept as it is; other
  // names the default setter does not take are accepted.
  STDMETHOD(SetAttribute)(LPCWSTR name, LPCWSTR value) override {
    HRESULT hr = IUIControlImpl<T>::SetAttribute(name, value);
    if (SUCCEEDED(hr)) return hr;
    if (!name || !value) return E_INVALIDARG;
    if (wcscmp(name, L"image") == 0) return hr;
    return S_OK;
  }
  // A copy keeps its own place when the template moves.
  STDMETHOD(OnTemplateAttribute)(LPCWSTR name, LPCWSTR value) override {
    if (name && wcscmp(name, L"rect") == 0) return S_FALSE;
    this->Self()->SetAttribute(name, value);
    return S_OK;
  }

  // SetData of layers and pages: enabled, with the data and the text.
  HRESULT SetPageData(BSTR text, BSTR data) {
    if (atl::CComPtr<IUIBaseControl> base = this->SelfBase()) base->put_enabled(TRUE);
    this->Self()->SetAttribute(L"data", data ? data : L"");
    this->Self()->SetAttribute(L"text", text ? text : L"");
    return S_OK;
  }

  UINT& PointerFlags() { return pointerFlags_; }
  bool IsEnabled() {
    LONG enabled = 0;
    if (atl::CComPtr<IUIBaseControl> base = this->SelfBase()) base->get_enabled(&enabled);
    return enabled != 0;
  }

 protected:
  UINT pointerFlags_ = 0;
  int selectValue_ = -1;
};

template <class T>
class IUIPageMessageImpl : public IUIContainerMessageImpl<T> {
 public:
  // While selected the inside bit follows the pointer; otherwise the
  // pointer over the page shows the hover look.
  STDMETHOD_(BOOL, OnMouseMove)(UINT, int x, int y) override {
    atl::CComPtr<IUIControl> self = this->SelfControl();
    RECT r;
    if (!self || FAILED(self->GetRect(&r))) return FALSE;
    UINT& flags = static_cast<T*>(this)->PointerFlags();
    const bool inside = PtInRect(&r, POINT{x, y}) != FALSE;
    if (flags & PAGE_SELECTED) {
      if (inside) flags |= PAGE_INSIDE;
      else flags &= ~PAGE_INSIDE;
    } else if (inside) {
      flags |= PAGE_HOVER;
    }
    self->Invalidate();
    return FALSE;
  }
  STDMETHOD_(void, OnMouseLeave)(WPARAM, LPARAM) override {
    static_cast<T*>(this)->PointerFlags() &= ~PAGE_HOVER;
    if (atl::CComPtr<IUIControl> self = this->SelfControl()) self->Invalidate();
  }
  STDMETHOD_(BOOL, OnLButtonDown)(UINT, int, int) override {
    T* page = static_cast<T*>(this);
    if (!page->IsEnabled()) return FALSE;
    page->PointerFlags() |= PAGE_HOVER;
    if (atl::CComPtr<IUIControl> self = this->SelfControl()) self->Invalidate();
    return TRUE;
  }
};

// Paints the children of `self` that meet the paint rectangle, each given
// its own rectangle.
BOOL PaintPageChildren(IUIControl* self, HDC hdc, const RECT* paint);
