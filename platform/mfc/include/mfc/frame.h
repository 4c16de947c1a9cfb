// CFrameWnd: the main frame with its message bar and active view.
#pragma once
#include "wnd.h"

#define AFX_IDS_IDLEMESSAGE 0xE001
#define AFX_IDW_PANE_FIRST 0xE900

class CView;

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
  // above the status bar, the active view in the rest.
  virtual void RecalcLayout();
  // Commands go to the active view first, then to the frame, then to the application.
  BOOL OnCmdMsg(UINT nID, int nCode) override;

 protected:
  void PostNcDestroy() override;  // deletes the frame
  afx_msg void OnSize(UINT type, int cx, int cy);

  CView* m_pViewActive;
  DECLARE_MESSAGE_MAP()
};
