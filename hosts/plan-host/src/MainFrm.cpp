/*
 * Builds the frame's bars in OnCreate and logs each WM_COMMAND in WindowProc before MFC routes it.
 * The status bar comes first because the snap box sits in one of its panes. A return of -1 from
 * OnCreate makes creation of the frame itself fail.
 */
#include "MainFrm.h"

namespace {
const UINT kIndicators[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
const char* const kSnapModes[] = {"无捕捉", "端点", "中点", "交点"};
}  // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate(LPCREATESTRUCTA) {
  if (!m_wndStatusBar.Create(this)) return -1;
  m_wndStatusBar.SetIndicators(kIndicators, 3);
  m_wndStatusBar.SetPaneWidth(PANE_SNAP, 100);
  m_wndStatusBar.SetPaneWidth(PANE_PICK, 100);
  CRect pane;
  // Read after the widths are set, since they decide the pane's position.
  m_wndStatusBar.GetPaneRect(PANE_SNAP, &pane);
  // A drop-down combo box's height includes its list, so 200 pixels leave room for it to open.
  pane.bottom = pane.top + 200;
  if (!m_wndSnapMode.CreateEx(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, pane,
                              &m_wndStatusBar, IDC_SNAP_MODE))
    return -1;
  for (const char* mode : kSnapModes)
    m_wndSnapMode.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mode));
  m_wndSnapMode.SendMessage(CB_SETCURSEL, 0);
  if (!m_wndUdMenuBar.Create(this, IDD_UDMENUBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP, IDW_UDMENUBAR)) return -1;
  EnableDocking(CBRS_ALIGN_ANY);
  CString title("工艺卡片");
  if (!m_wndCardBar.Create(this, &m_wndTreeDlg, title, CTreeDlg::IDD,
                           WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | CBRS_LEFT))
    return -1;
  if (!m_wndTreeDlg.m_hWnd) return -1;
  m_wndCardBar.EnableDocking(CBRS_ALIGN_ANY);
  // Needs the frame's dock bars, which the frame's EnableDocking call above has made.
  DockControlBar(&m_wndCardBar, AFX_IDW_DOCKBAR_LEFT);
  m_recorder.Watch(m_hWnd);
  return 0;
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) m_recorder.OnCommand(wParam, lParam);
  return CFrameWnd::WindowProc(message, wParam, lParam);
}
