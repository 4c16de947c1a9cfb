// CTooltipWnd: the notification popup that slides up at the right of the
// work area, stays 5 seconds and slides down again.
#pragma once
#include "atl.h"
#include "base_control_impl.h"
#include "base_window_impl.h"
#include "control_impl.h"
#include "message_impl.h"
#include "script_owner.h"
#include "VireoLib.h"

// These ids arrive in wParam of WM_TIMER. They run in the order show, wait, hide, which is not the
// order of their numbers.
enum : UINT { TOOLTIP_TIMER_SHOW = 10, TOOLTIP_TIMER_HIDE = 11, TOOLTIP_TIMER_WAIT = 12 };

// One object is at once the control in the theme's tree, its window and the owner of its script.
// Several bases declare methods of the same name, such as GetHWND and Create, so calls to them
// name the base they mean.
class CTooltipWnd : public atl::CComObjectRootEx<atl::CComSingleThreadModel>,
                    public atl::CComCoClass<CTooltipWnd, &CLSID_TooltipWnd>,
                    public atl::IDispatchImpl<IUIBaseControlImpl<CTooltipWnd, ITooltipWnd>, &IID_ITooltipWnd,
                                              &LIBID_VireoLib, 1, 0>,
                    public IUIControlImpl<CTooltipWnd>,
                    public IUIBaseWindowImpl<CTooltipWnd, atl::CWindow>,
                    public IUIMessageImpl<CTooltipWnd>,
                    public CUIScriptOwner<CTooltipWnd> {
 public:
  BEGIN_COM_MAP(CTooltipWnd)
    COM_INTERFACE_ENTRY(ITooltipWnd)
    COM_INTERFACE_ENTRY(IUIBaseControl)
    COM_INTERFACE_ENTRY(IDispatch)
    COM_INTERFACE_ENTRY(IUIControl)
    COM_INTERFACE_ENTRY(IUIWindow)
    COM_INTERFACE_ENTRY(IUIControlsMap)
    COM_INTERFACE_ENTRY(IUIMessage)
    COM_INTERFACE_ENTRY(IUIScriptOwner)
  END_COM_MAP()

  DECLARE_WND_CLASS(L"VireoTooltipWnd")

  // ITooltipWnd
  STDMETHOD(CallLook)(int) override { return S_OK; }
  STDMETHOD(showwindow)(LONG cmdShow) override;
  STDMETHOD(DoModal)() override;
  STDMETHOD(close)() override;
  // WindowChild searches the id map and then the control tree.
  STDMETHOD(child)(BSTR id, IUIBaseControl** out) override { return WindowChild(id, out); }
  // IUIControl
  STDMETHOD(FireOnload)(long, long) override;
  STDMETHOD(ReleaseTree)() override;

  // The popup's own window creation.
  virtual HWND CreatePopup(HWND parent, const RECT& rect, LPCWSTR title, DWORD style, DWORD exStyle);

  // Entries here win over the shared map. The messages not listed, such as mouse and keyboard
  // input, go on to IUIBaseWindowImpl.
  BEGIN_MSG_MAP(CTooltipWnd)
    MESSAGE_HANDLER(WM_CREATE, OnWmZero)
    MESSAGE_HANDLER(WM_ERASEBKGND, OnWmZero)
    MESSAGE_HANDLER(WM_SIZE, OnWmSize)
    MESSAGE_HANDLER(WM_PAINT, OnWmPaint)
    MESSAGE_HANDLER(WM_CLOSE, OnWmClose)
    MESSAGE_HANDLER(WM_TIMER, OnWmTimer)
    CHAIN_MSG_MAP(IUIBaseWindowImpl)
  END_MSG_MAP()


 private:
  // For WM_CREATE zero lets the creation go on, where -1 would stop it. For WM_ERASEBKGND it keeps
  // the default fill away, since OnWmPaint covers the client area itself.
  LRESULT OnWmZero(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
  LRESULT OnWmSize(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnWmPaint(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnWmClose(UINT, WPARAM, LPARAM, BOOL&);
  LRESULT OnWmTimer(UINT, WPARAM, LPARAM, BOOL&);
  void StartSlideIn();
  HWND StartWindowHandle();

  // Becomes 0 at the first tick of the slide in and 1 again when the slide out has ended.
  int idle_ = 1;
};
