/*
 * Routes a window's mouse, keyboard, scroll and timer input to its windowless controls. Mouse
 * input is hit-tested from the owner control, and the result is remembered as hovered or focused;
 * key presses and button releases then go to the focused control without a new hit test. Both
 * pointers own a reference, as does each timer entry. Controls are called through IUIMessage, and
 * one without that interface gets no input.
 */
#include "window_core.h"

#include <commctrl.h>

#include <string>

#include "atl_ptr.h"
#include "ui_message.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

namespace {

template <class I>
void ReleaseAndClear(I*& p) {
  // The member is cleared before Release, because Release may destroy the control and run code
  // that looks at this member again.
  if (I* q = p) {
    p = nullptr;
    q->Release();
  }
}

// The result is null for a control without IUIMessage, so callers test it before use.
CComQIPtr<IUIMessage> MessagesOf(IUIControl* c) { return CComQIPtr<IUIMessage>(c); }

}  // namespace

CUIWindowCore::~CUIWindowCore() {
  ReleaseAndClear(focused_);
  ReleaseAndClear(hover_);
  if (tooltip_) {
    DestroyWindow(tooltip_);
    tooltip_ = nullptr;
  }
  for (auto& t : timers_) t.second.control->Release();
  timers_.clear();
}

HRESULT CUIWindowCore::ControlAt(IUIControl* owner, POINT pt, IUIControl** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!owner) return E_FAIL;
  return owner->HitTest(&pt, out);
}

void CUIWindowCore::SetHover(IUIControl* control) {
  // AddRef comes first because the control may already be the hovered one; releasing first could
  // destroy it.
  if (control) control->AddRef();
  ReleaseAndClear(hover_);
  hover_ = control;
}

void CUIWindowCore::ClearFocus() { ReleaseAndClear(focused_); }

void CUIWindowCore::MouseMove(HWND hwnd, IUIControl* owner, int x, int y) {
  // A hover request is used up once its message is sent. Hover and Leave clear tracking_, so the
  // next mouse move asks again.
  if (!tracking_) {
    TRACKMOUSEEVENT tme = {sizeof(tme), TME_HOVER | TME_LEAVE, hwnd, 400};
    TrackMouseEvent(&tme);
    tracking_ = 1;
  }
  CComPtr<IUIControl> under;
  if (ControlAt(owner, POINT{x, y}, &under) != S_OK || !under) return;
  if (under.p_ != hover_ && hover_) {
    if (auto msg = MessagesOf(hover_)) msg->OnMouseLeave(0, 0);
  }
  SetHover(under);
  if (auto msg = MessagesOf(under)) msg->OnMouseMove(0, x, y);
}

BOOL CUIWindowCore::ButtonDown(IUIControl* owner, int x, int y) {
  ReleaseAndClear(hover_);
  CComPtr<IUIControl> under;
  if (ControlAt(owner, POINT{x, y}, &under) != S_OK || !under) return TRUE;  // nothing to press, nothing to move
  auto msg = MessagesOf(under);
  if (!msg || !msg->OnLButtonDown(0, x, y)) {
    ClearFocus();
    return FALSE;
  }
  if (under.p_ == focused_) return TRUE;
  if (focused_) {
    focused_->SetFocused(FALSE);
    ClearFocus();
  }
  // Detach hands the local reference over to focused_, so no AddRef is needed.
  focused_ = under.Detach();
  focused_->SetFocused(TRUE);
  return TRUE;
}

void CUIWindowCore::ButtonUp(int x, int y) {
  if (!focused_) return;
  // The extra reference keeps the control alive if its handler changes the focus and focused_ is
  // released meanwhile.
  CComPtr<IUIControl> hold(focused_);
  if (auto msg = MessagesOf(hold)) msg->OnLButtonUp(0, x, y);
}

HRESULT CUIWindowCore::KeyDown(IUIControlsMap* map, WPARAM key, LPARAM data) {
  if (key != VK_TAB) {
    if (focused_) {
      CComPtr<IUIControl> hold(focused_);
      if (auto msg = MessagesOf(hold)) msg->OnKeyDown(key, data);
    }
    return S_OK;
  }
  if (!map || !focused_) return S_OK;
  CComPtr<IUIControl> next;
  // The next control is looked up while the current one still has the focus, so a failed lookup
  // leaves the focus where it was.
  HRESULT hr = map->GetNextTabControl(focused_, &next);
  if (FAILED(hr)) return hr;
  if (!next) return E_FAIL;
  focused_->SetFocused(FALSE);
  ClearFocus();
  focused_ = next.Detach();
  focused_->SetFocused(TRUE);
  return S_OK;
}

void CUIWindowCore::Timer(UINT windowTimerId) {
  auto it = timers_.find(windowTimerId);
  if (it == timers_.end()) return;
  CComPtr<IUIControl> target(it->second.control);
  UINT id = it->second.controlTimerId;
  if (auto msg = MessagesOf(target)) msg->OnTimer(id);
}

void CUIWindowCore::VScroll(HWND hwnd, IUIControl* owner, WPARAM code, HWND scrollBar) {
  if (!scrollBar) return;
  // The scroll bar window carries a pointer to its control in the WndX property; a bar without it
  // is ignored.
  auto* control = static_cast<IUIControl*>(GetPropW(scrollBar, L"WndX"));
  if (!control) return;
  CComPtr<IUIControl> hold(control);
  auto msg = MessagesOf(hold);
  if (!msg) return;
  msg->OnVScroll(code, scrollBar);
  POINT pt;
  GetCursorPos(&pt);
  ScreenToClient(hwnd, &pt);  // the controls' rectangles are client coordinates
  CComPtr<IUIControl> under;
  if (ControlAt(owner, pt, &under) == S_OK && under) {
    if (auto m = MessagesOf(under)) m->OnVScroll(code, scrollBar);
  }
}

void CUIWindowCore::Hover(HWND hwnd) {
  tracking_ = 0;
  if (!hover_) return;
  CComBSTR tip;
  if (hover_->GetAttribute(L"tooltip", &tip) != S_OK || tip.Length() == 0) return;
  RECT r = {0, 0, 0, 0};
  hover_->GetRect(&r);
  // The RECT is converted as two points, from client to screen coordinates.
  MapWindowPoints(hwnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);

  std::wstring text(tip);
  TOOLINFOW ti = {};
  ti.cbSize = 48;  // the record without its newer fields
  ti.uFlags = TTF_IDISHWND;
  ti.hwnd = hwnd;
  ti.uId = reinterpret_cast<UINT_PTR>(hwnd);
  ti.rect = r;
  ti.hinst = GetModuleHandleW(nullptr);
  // The tooltip messages are sent, not posted, so the local text lives long enough.
  ti.lpszText = &text[0];
  // The tooltip window is created at the first hover that has a text and then reused; later hovers
  // only replace its rectangle and text.
  if (!tooltip_) {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, L"tooltips_class32", nullptr, 0x800000C3, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tooltip_) return;
    SetWindowPos(tooltip_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    SendMessageW(tooltip_, TTM_ACTIVATE, TRUE, 0);
  }
  SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
  SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  SendMessageW(tooltip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
}

void CUIWindowCore::Leave() {
  tracking_ = 0;
  if (hover_) {
    if (auto msg = MessagesOf(hover_)) msg->OnMouseLeave(0, 0);
  }
  ReleaseAndClear(hover_);
}

void CUIWindowCore::Close() {
  ReleaseAndClear(focused_);
  ReleaseAndClear(hover_);
}

// Controls choose their own timer ids, which may collide, so each pair of control and id gets its
// own window timer id. If two controls both ask for timer 1 first, they get window timers 0 and 1,
// and Timer translates back. Asking again for a known pair restarts its timer with the new
// interval.
HRESULT CUIWindowCore::SetControlTimer(HWND hwnd, IUIControl* control, UINT controlTimerId, UINT elapse) {
  for (auto& t : timers_) {
    if (t.second.control == control && t.second.controlTimerId == controlTimerId) {
      ::KillTimer(hwnd, t.first);
      ::SetTimer(hwnd, t.first, elapse, nullptr);
      return S_OK;
    }
  }
  if (!control) return E_INVALIDARG;
  control->AddRef();
  UINT id = nextTimerId_++;
  timers_[id] = TimerTarget{control, controlTimerId};
  ::SetTimer(hwnd, id, elapse, nullptr);
  return S_OK;
}

// Only the window timer stops. The entry and its reference stay until destruction, so a later
// SetControlTimer for the pair reuses the same window id.
HRESULT CUIWindowCore::KillControlTimer(HWND hwnd, IUIControl* control, UINT controlTimerId) {
  for (auto& t : timers_) {
    if (t.second.control == control && t.second.controlTimerId == controlTimerId) {
      ::KillTimer(hwnd, t.first);
      return S_OK;
    }
  }
  return S_FALSE;
}
