// CStatusBar: the frame's status bar (a common-controls status window) with
// its panes.
#pragma once
#include "wnd.h"

#define AFX_IDW_STATUS_BAR 0xE801
#define ID_SEPARATOR 0

class MFC_API CStatusBar : public CWnd {
  DECLARE_DYNAMIC(CStatusBar)

 public:
  CStatusBar();
  ~CStatusBar() override;

  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_STATUS_BAR);
  // One pane per id; pane 0 takes the width the others leave.
  BOOL SetIndicators(const UINT* ids, int count);
  int GetCount() const { return m_count; }
  void SetPaneWidth(int index, int width);
  void GetPaneRect(int index, LPRECT rect) const;
  BOOL SetPaneText(int index, LPCSTR text, BOOL update = TRUE);
  CString GetPaneText(int index) const;
  void GetPaneText(int index, CString& text) const { text = GetPaneText(index); }
  // Places the bar at the bottom of its parent and lays out the panes.
  void UpdateLayout();

 private:
  enum { kMaxPanes = 16 };
  int m_count;
  int m_widths[kMaxPanes];
};
