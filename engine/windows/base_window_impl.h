// IUIBaseWindowImpl: the window part of the windowed controls, with the
// message map all of them share and IUIWindow.
#pragma once
#include <windows.h>

#include "atl.h"
#include "controls_map_impl.h"
#include "theme_registry.h"
#include "ui_control.h"
#include "ui_window.h"
#include "window_core.h"
#include "VireoLib.h"

// The window half of a control class T, which passes itself as the template argument so that calls
// reach its own methods without virtual dispatch. The handlers mostly unpack message parameters
// and hand them to core_, where the window state lives. A derived class lists its own messages
// first and chains to this map, so a shared handler runs only for messages the class leaves out or
// passes on with handled set to FALSE.
template <class T, class TBase = atl::CWindow>
class IUIBaseWindowImpl : public IUIWindow,
                          public atl::CWindowImpl<T, TBase, atl::CWinTraits<0x56000000, 0>>,
                          public IUIControlsMapImpl<IUIBaseWindowImpl<T, TBase>> {
  typedef atl::CWindowImpl<T, TBase, atl::CWinTraits<0x56000000, 0>> WindowBase;

 public:
  // T is not constructed yet at this point: the pointer may be stored here, but nothing may be
  // called through it.
  IUIBaseWindowImpl() : windowOwner_(static_cast<T*>(this)) {}
  virtual ~IUIBaseWindowImpl() = default;

  // IUIWindow
  STDMETHOD_(HWND, GetHWND)() override { return this->m_hWnd; }
  STDMETHOD_(HWND, Create)(HWND parent, LPCWSTR name, DWORD style, DWORD exStyle, RECT rect, UINT id) override {
    // The cast lets a T with its own CreateWindowOfClass replace the default one below.
    return static_cast<T*>(this)->CreateWindowOfClass(parent, name, style, exStyle, rect, id);
  }
  STDMETHOD(ShowWindow)(int cmdShow) override {
    // The system's ShowWindow returns the earlier visibility and not success, so a dead handle is
    // the one failure reported.
    if (!::IsWindow(this->m_hWnd)) return E_FAIL;
    ::ShowWindow(this->m_hWnd, cmdShow);
    return S_OK;
  }
  STDMETHOD(InvalidateRect)(const RECT* rect, BOOL erase) override {
    // To the system a null rectangle means the whole client area; callers here must pass that area
    // themselves.
    if (!rect) return E_INVALIDARG;
    if (!::IsWindow(this->m_hWnd)) return E_FAIL;
    // A hidden window is painted whole when it is shown: nothing to mark.
    if (!::IsWindowVisible(this->m_hWnd)) return S_OK;
    return ::InvalidateRect(this->m_hWnd, rect, erase) ? S_OK : S_FALSE;
  }
  STDMETHOD(SetControlTimer)(IUIControl* control, UINT controlTimerId, UINT elapse) override {
    return core_.SetControlTimer(this->m_hWnd, control, controlTimerId, elapse);
  }
  STDMETHOD(KillControlTimer)(IUIControl* control, UINT controlTimerId) override {
    return core_.KillControlTimer(this->m_hWnd, control, controlTimerId);
  }

  // The default creation: the class's own window class and traits.
  HWND CreateWindowOfClass(HWND parent, LPCWSTR name, DWORD style, DWORD exStyle, RECT rect, UINT id) {
    // The base class takes the rectangle second. The qualified name is needed because the Create
    // above hides it.
    return WindowBase::Create(parent, rect, name, style, exStyle, id);
  }

  // The `child` member of the main window and the popup.
  HRESULT WindowChild(BSTR id, IUIBaseControl** out) {
    // The id map is asked first, then the object's control tree. An unknown id gives S_FALSE with
    // a null result, which scripts can tell from a failure.
    if (!id || !out) return E_INVALIDARG;
    *out = nullptr;
    atl::CComPtr<IUIControl> found;
    this->GetControl(id, &found);
    if (!found) {
      atl::CComPtr<IUIControl> self = OwnerControl();
      if (!self) return E_FAIL;
      self->FindChild(id, &found);
    }
    if (!found) return S_FALSE;
    return found->QueryInterface(IID_IUIBaseControl, reinterpret_cast<void**>(out));
  }

  BEGIN_MSG_MAP(IUIBaseWindowImpl)
    MESSAGE_HANDLER(WM_SIZE, OnSharedSize)
    MESSAGE_HANDLER(WM_KILLFOCUS, OnSharedZero)
    MESSAGE_HANDLER(WM_CLOSE, OnSharedClose)
    MESSAGE_HANDLER(WM_ERASEBKGND, OnSharedEraseBackground)
    MESSAGE_HANDLER(WM_GETMINMAXINFO, OnSharedMinMaxInfo)
    MESSAGE_HANDLER(WM_NCHITTEST, OnSharedHitTest)
    MESSAGE_HANDLER(WM_NCLBUTTONDOWN, OnSharedNcButtonDown)
    MESSAGE_HANDLER(WM_KEYDOWN, OnSharedKeyDown)
    MESSAGE_HANDLER(WM_COMMAND, OnSharedCommand)
    MESSAGE_HANDLER(WM_TIMER, OnSharedTimer)
    MESSAGE_HANDLER(WM_VSCROLL, OnSharedVScroll)
    MESSAGE_HANDLER(WM_MOUSEMOVE, OnSharedMouseMove)
    MESSAGE_HANDLER(WM_LBUTTONDOWN, OnSharedButtonDown)
    MESSAGE_HANDLER(WM_LBUTTONUP, OnSharedButtonUp)
    MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnSharedDoubleClick)
    MESSAGE_HANDLER(WM_MOUSEHOVER, OnSharedHover)
    MESSAGE_HANDLER(WM_MOUSELEAVE, OnSharedLeave)
  END_MSG_MAP()

  CUIWindowCore& Core() { return core_; }

 protected:
  // This class does not derive from IUIControl, so the interface is asked of the whole object. The
  // returned pointer owns the reference that the query added.
  atl::CComPtr<IUIControl> OwnerControl() {
    atl::CComPtr<IUIControl> c;
    windowOwner_->_InternalQueryInterface(__uuidof(IUIControl), reinterpret_cast<void**>(&c));
    return c;
  }
  // The cast to short keeps the sign: with the mouse captured, a point 5 pixels left of the window
  // arrives as 0xFFFB and must become -5, not 65531.
  static int X(LPARAM l) { return static_cast<short>(LOWORD(l)); }
  static int Y(LPARAM l) { return static_cast<short>(HIWORD(l)); }

  // CUIDialog takes WM_SIZE before this handler and sets the same flag itself.
  LRESULT OnSharedSize(UINT, WPARAM, LPARAM, BOOL&) {
    core_.resized = 1;
    return 0;
  }
  LRESULT OnSharedZero(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
  // Does not destroy the window: the message counts as handled, so the default procedure, which
  // would destroy it, is not run.
  LRESULT OnSharedClose(UINT, WPARAM, LPARAM, BOOL&) {
    core_.Close();
    return 0;
  }
  // A nonzero answer says the background is done. The system then fills nothing, which avoids
  // flicker, and painting must cover the whole area.
  LRESULT OnSharedEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
  LRESULT OnSharedMinMaxInfo(UINT, WPARAM, LPARAM lParam, BOOL&) {
    IUITheme* theme = GetThemeRegistry()->GetCurrentTheme();
    UIWindowMetrics m;
    // Without a theme or its metrics the limits that the system filled in stay as they are.
    if (theme && SUCCEEDED(theme->GetWindowMetrics(&m))) {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMinTrackSize = POINT{m.minTrackWidth, m.minTrackHeight};
      info->ptMaxTrackSize = POINT{m.maxWidth, m.maxHeight};
      info->ptMaxSize = POINT{m.maxWidth, m.maxHeight};
    }
    return 0;
  }
  // With no caption or border reported, mouse input over the window arrives as client messages.
  LRESULT OnSharedHitTest(UINT, WPARAM, LPARAM, BOOL&) { return HTCLIENT; }
  LRESULT OnSharedNcButtonDown(UINT, WPARAM wParam, LPARAM lParam, BOOL&) {
    // Turns a border hit code into the sizing direction of SC_SIZE: HTLEFT (10) gives 1 and
    // HTBOTTOMRIGHT (17) gives 8.
    if (wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT) {
      ::SendMessageW(this->m_hWnd, WM_SYSCOMMAND, SC_SIZE + (wParam - HTLEFT + 1), lParam);
      return 0;
    }
    return 1;
  }
  LRESULT OnSharedKeyDown(UINT, WPARAM wParam, LPARAM lParam, BOOL&) {
    return core_.KeyDown(this, wParam, lParam);
  }
  LRESULT OnSharedCommand(UINT, WPARAM wParam, LPARAM lParam, BOOL&) {
    // Sends a child window's notification back to the child under a shifted number. Menu and
    // accelerator commands have a zero lParam and are not sent on.
    if (lParam) ::SendMessageW(reinterpret_cast<HWND>(lParam), WM_COMMAND + 0x2000, wParam, lParam);
    return 0;
  }
  LRESULT OnSharedTimer(UINT, WPARAM wParam, LPARAM, BOOL&) {
    core_.Timer(static_cast<UINT>(wParam));
    return 0;
  }
  LRESULT OnSharedVScroll(UINT, WPARAM wParam, LPARAM lParam, BOOL&) {
    core_.VScroll(this->m_hWnd, OwnerControl(), wParam, reinterpret_cast<HWND>(lParam));
    return 0;
  }
  LRESULT OnSharedMouseMove(UINT, WPARAM, LPARAM lParam, BOOL&) {
    core_.MouseMove(this->m_hWnd, OwnerControl(), X(lParam), Y(lParam));
    return 0;
  }
  LRESULT OnSharedButtonDown(UINT, WPARAM, LPARAM lParam, BOOL&) {
    // The default procedure runs the system's move loop, so this call returns only after the drag
    // ends.
    if (core_.ButtonDown(OwnerControl(), X(lParam), Y(lParam))) return 0;
    // Not taken: the window moves by its caption.
    return this->DefWindowProc(WM_NCLBUTTONDOWN, HTCAPTION, 0);
  }
  LRESULT OnSharedButtonUp(UINT, WPARAM, LPARAM lParam, BOOL&) {
    core_.ButtonUp(X(lParam), Y(lParam));
    return 0;
  }
  LRESULT OnSharedDoubleClick(UINT, WPARAM, LPARAM, BOOL&) {
    ::ShowWindow(this->m_hWnd, ::IsZoomed(this->m_hWnd) ? SW_RESTORE : SW_MAXIMIZE);
    return 0;
  }
  LRESULT OnSharedHover(UINT, WPARAM, LPARAM, BOOL&) {
    core_.Hover(this->m_hWnd);
    return 0;
  }
  LRESULT OnSharedLeave(UINT, WPARAM, LPARAM, BOOL&) {
    core_.Leave();
    return 0;
  }

  // Points back at this same object and holds no reference, which would keep the object alive for
  // ever.
  T* windowOwner_;
  CUIWindowCore core_;
};
