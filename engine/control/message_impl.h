// IUIMessageImpl: default message handlers of a control, and PaintChildren.
#pragma once
#include <windows.h>

#include "atl_ptr.h"
#include "control_logic.h"
#include "ui_control.h"
#include "ui_message.h"

// Paints the children of a control whose "rect" meets the paint rectangle;
// the child count, or -1 at an empty entry.
int PaintChildren(IUIControl* control, HDC hdc, const RECT* paint);
// Offers a button release to the children in order; TRUE when one took it.
BOOL OfferButtonUpToChildren(IUIControl* control, UINT flags, int x, int y);
void BroadcastToChildren(IUIControl* control, UINT a, WPARAM b, LPARAM c);
void CloseChildren(IUIControl* control, WPARAM wParam, LPARAM lParam);

template <class T>
class IUIMessageImpl : public IUIMessage {
 public:
  IUIMessageImpl() : owner_(static_cast<T*>(this)) {}
  virtual ~IUIMessageImpl() = default;

  STDMETHOD_(BOOL, OnPaint)(HDC hdc, const RECT*) override {
    atl::CComPtr<IUIControl> self = SelfControl();
    if (!self) return FALSE;
    self->Paint(hdc, 0, nullptr, 0);
    return TRUE;
  }
  STDMETHOD_(BOOL, OnLayout)(DWORD flags, const RECT* parent) override {
    if (!parent) return FALSE;
    laidOut_ = 1;
    atl::CComPtr<IUIControl> self = SelfControl();
    if (!self) return FALSE;
    return control_logic::DefaultLayout(self, flags, parent);
  }
  STDMETHOD_(void, Reserved5)(WPARAM, LPARAM) override {}
  STDMETHOD_(BOOL, OnMouseMove)(UINT, int, int) override { return FALSE; }
  STDMETHOD_(void, Reserved7)(WPARAM, LPARAM, LPARAM, LPARAM) override {}
  STDMETHOD_(void, OnMouseLeave)(WPARAM, LPARAM) override {}
  STDMETHOD_(BOOL, OnLButtonDown)(UINT, int, int) override { return FALSE; }
  STDMETHOD_(BOOL, OnLButtonUp)(UINT flags, int x, int y) override {
    atl::CComPtr<IUIControl> self = SelfControl();
    return self ? OfferButtonUpToChildren(self, flags, x, y) : FALSE;
  }
  STDMETHOD_(void, Reserved11)(UINT, int, int) override {}
  STDMETHOD_(void, Reserved12)(UINT, int, int) override {}
  STDMETHOD_(void, Reserved13)(UINT, int, int) override {}
  STDMETHOD_(void, Reserved14)(UINT, int, int) override {}
  STDMETHOD_(void, OnTimer)(UINT id) override {
    if (atl::CComPtr<IUIControl> self = SelfControl()) self->OnTimer(id);
  }
  STDMETHOD_(void, OnVScroll)(WPARAM, HWND) override {}
  STDMETHOD_(void, OnKeyDown)(WPARAM, LPARAM) override {}
  STDMETHOD_(void, OnClose)(WPARAM wParam, LPARAM lParam) override {
    if (atl::CComPtr<IUIControl> self = SelfControl()) CloseChildren(self, wParam, lParam);
  }
  STDMETHOD_(void, OnBroadcast)(UINT, WPARAM, LPARAM) override {}
  STDMETHOD_(void, DestructorSlot20)() override {}

 protected:
  atl::CComPtr<IUIControl> SelfControl() {
    atl::CComPtr<IUIControl> c;
    owner_->_InternalQueryInterface(__uuidof(IUIControl), reinterpret_cast<void**>(&c));
    return c;
  }
  T* owner_;
  int laidOut_ = 0;
};

// IUIMessage::OnTimer and IUIControl::OnTimer share a name and arguments: a
// class with both reaches its own message timer handler through this base,
// which calls T::OnMessageTimer.
template <class T>
class IUIMessageTimerImpl : public IUIMessageImpl<T> {
 public:
  STDMETHOD_(void, OnTimer)(UINT id) override { static_cast<T*>(this)->OnMessageTimer(id); }
};

// The layout containers, layers and tab pages pass broadcasts to their children.
template <class T>
class IUIContainerMessageImpl : public IUIMessageImpl<T> {
 public:
  STDMETHOD_(void, OnBroadcast)(UINT a, WPARAM b, LPARAM c) override {
    if (atl::CComPtr<IUIControl> self = this->SelfControl()) BroadcastToChildren(self, a, b, c);
  }
};
