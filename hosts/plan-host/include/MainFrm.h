// The process-planning host's main frame: the input bar at the top, status
// bar with the prompt pane, the pick pane and the snap-mode box, the card and
// library panel in the docking card bar at its left, and the command
// recorder.
#pragma once
#include <mfc/mfc.h>

#include "CardBar.h"
#include "CommandRecorder.h"
#include "TreeDlg.h"
#include "UdMenuBar.h"

enum {
  IDC_SNAP_MODE = 1009,  // snap-mode combo box in the status bar
  PANE_PROMPT = 0,
  PANE_SNAP = 1,
  PANE_PICK = 2,
  IDD_UDMENUBAR = 3560,  // the input bar's template
  IDW_UDMENUBAR = 0xE805,
};

class CMainFrame : public CFrameWnd {
 public:
  CMainFrame();
  ~CMainFrame() override;

  CStatusBar m_wndStatusBar;
  CUdMenuBar m_wndUdMenuBar;
  CWnd m_wndSnapMode;
  CCardBar m_wndCardBar;
  CTreeDlg m_wndTreeDlg;
  CCommandRecorder m_recorder;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg int OnCreate(LPCREATESTRUCTA create);
  DECLARE_MESSAGE_MAP()
};
