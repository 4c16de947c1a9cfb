// CWnd: a C++ object bound to a Win32 window; its messages go through the
// object's message map.
#pragma once
#include "cmdtarget.h"
#include "geometry.h"
#include "mfcstring.h"

class MFC_API CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)

 public:
  CWnd();
  ~CWnd() override;

  HWND m_hWnd;
  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }

  // The object bound to hWnd; for a window without one a temporary object,
  // valid until DeleteTempMap.
  static CWnd* FromHandle(HWND hWnd);
  static CWnd* FromHandlePermanent(HWND hWnd);
  static void DeleteTempMap();
  // Objects whose windows are gone without passing through the layer's
  // window procedure (controls, children of a destroyed window) let go of
  // their handles.
  static void ForgetDestroyedWindows();
  BOOL Attach(HWND hWnd);
  HWND Detach();
  // Binds an existing window (a dialog's control) to this object; its
  // messages then reach WindowProc before the window's own procedure.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* parent);

  // className nullptr: the layer's own window class. Windows of other classes
  // are subclassed so that their messages reach WindowProc.
  virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                        const RECT& rect, CWnd* parent, UINT nID);
  virtual BOOL DestroyWindow();
  virtual BOOL PreTranslateMessage(MSG* pMsg);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  CWnd* GetDlgItem(int nID) const;
  CWnd* GetParent() const;
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
  void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void SetWindowText(LPCSTR text) { ::SetWindowTextA(m_hWnd, text); }
  void GetWindowText(CString& text) const;
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
  void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  CWnd* SetFocus();
  static CWnd* GetFocus();
  void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, redraw); }
  int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);

  // Font, placement and state.
  void SetFont(HFONT font, BOOL redraw = TRUE);
  HFONT GetFont() const;
  BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
  BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
  void ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
  void ClientToScreen(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
  void ScreenToClient(LPRECT rect) const;
  void SetDlgItemText(int nID, LPCSTR text) { ::SetDlgItemTextA(m_hWnd, nID, text); }
  int GetDlgItemText(int nID, CString& text) const;
  void SetDlgCtrlID(int nID) { ::SetWindowLongPtrA(m_hWnd, GWLP_ID, nID); }
  CWnd* SetParent(CWnd* parent);
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);

  // Mouse capture, repainting and device contexts.
  CWnd* SetCapture();
  static CWnd* GetCapture();
  BOOL RedrawWindow(LPCRECT update = nullptr, HRGN region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
    return ::RedrawWindow(m_hWnd, update, region, flags);
  }
  BOOL LockWindowUpdate() { return ::LockWindowUpdate(m_hWnd); }
  void UnlockWindowUpdate() { ::LockWindowUpdate(nullptr); }
  HDC GetDCEx(HRGN clip, DWORD flags) { return ::GetDCEx(m_hWnd, clip, flags); }
  int ReleaseDC(HDC hDC) { return ::ReleaseDC(m_hWnd, hDC); }
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rect, erase); }

  // Enables each push button among the children whose command pTarget
  // handles; with disableIfNoHandler, disables the others.
  void UpdateDialogControls(CCmdTarget* pTarget, BOOL disableIfNoHandler);

  // A message that a child sent its parent (WM_DRAWITEM, WM_NOTIFY), handed
  // back to the child's object; TRUE when the child handled it. WM_NOTIFY
  // goes to the child's reflected entries (ON_NOTIFY_REFLECT).
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

 protected:
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The window's own processing of the message being handled.
  LRESULT Default();

  // Default processing of the messages that classes map.
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT nChar, UINT repeat, UINT flags);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnDestroy();
  // After the window is gone (WM_NCDESTROY); frames and views delete themselves.
  virtual void PostNcDestroy();

  // Creates a window of a system class and binds it without replacing its
  // window procedure: the parent gets its notifications, the class keeps its
  // own text handling.
  BOOL CreateControl(LPCSTR className, LPCSTR text, DWORD style, const RECT& rect, CWnd* parent,
                     UINT nID);

  WNDPROC m_pfnSuper;

  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};

// A window class of the layer's window procedure with these properties; its
// name (valid until the process ends).
MFC_API LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                   HICON icon = nullptr);

MFC_API LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
