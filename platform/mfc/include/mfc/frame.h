// CFrameWnd: the main frame with its message bar and active view.
#pragma once
#include "bar.h"
#include "wnd.h"

#define AFX_IDS_IDLEMESSAGE 0xE001
#define AFX_IDW_PANE_FIRST 0xE900

#define WM_IDLEUPDATECMDUI 0x0363  // the application's idle, sent to its main window

class CView;
class CControlBar;
class CDockBar;

class MFC_API CFrameWnd : public CWnd {
  DECLARE_DYNAMIC(CFrameWnd)

 public:
  CFrameWnd();
  ~CFrameWnd() override;

  BOOL Create(LPCSTR title, DWORD style, const RECT& rect, CWnd* parent = nullptr);
  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* view) { m_pViewActive = view; }
  // The status bar (child AFX_IDW_STATUS_BAR) and its first pane.
  CWnd* GetMessageBar();
  void SetMessageText(LPCSTR text);
  void SetMessageText(UINT id);
  // Status bar at the bottom, the visible control bars along the top and
  // above the status bar, then the dock bars (top, bottom, left, right),
  // the active view in the rest. A call made during the layout does nothing.
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  // The layout is redone at the next idle.
  void DelayRecalcLayout(BOOL bNotify = TRUE);

  // Docking: a dock bar for each CBRS_ALIGN_* bit of style; a bar docked
  // into the dock bar nDockBarID (0: the first side the bar allows, in the
  // order top, bottom, left, right); a bar shown or hidden, with the layout
  // redone at once or, with delay, both carried out at the next idle.
  void EnableDocking(DWORD dockStyle);
  void DockControlBar(CControlBar* bar, UINT nDockBarID = 0);
  void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
  // The bar in a new floating frame (CMiniDockFrameWnd) at point (screen),
  // sized to the bar's floating size.
  void FloatControlBar(CControlBar* bar, CPoint point, DWORD style = CBRS_ALIGN_TOP);
  // A control bar of the frame or of its dock bars by control id.
  CControlBar* GetControlBar(UINT nID);
  // Commands go to the active view first, then to the frame, then to the application.
  BOOL OnCmdMsg(UINT nID, int nCode) override;

 protected:
  void PostNcDestroy() override;  // deletes the frame
  afx_msg void OnSize(UINT type, int cx, int cy);
  // Delayed shows, each visible bar's OnUpdateCmdUI, then a delayed layout.
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

  CView* m_pViewActive;
  BOOL m_bInRecalcLayout;
  BOOL m_bLayoutDelayed;
  DECLARE_MESSAGE_MAP()
};
