/*
 * Gives control bars their docking set-up, border painting and default layout, and builds dialog
 * bars from dialog templates. EnableDocking finds the frame above the bar and creates the docking
 * context, which the bar owns. Both layout queries end in m_sizeDefault unless a class overrides
 * them; CDialogBar::Create takes that size from the new window before it has a parent frame lay
 * itself out again.
 */
#include "mfc/bar.h"

#include "mfc/dc.h"
#include "mfc/dialog.h"
#include "mfc/dockbar.h"
#include "mfc/frame.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CControlBar::CControlBar()
    : m_dwDockStyle(0),
      m_pDockSite(nullptr),
      m_pDockBar(nullptr),
      m_pDockContext(nullptr),
      m_dwStyle(0),
      m_delayedShow(kNoDelay) {}

CControlBar::~CControlBar() {
  if (m_pDockBar) m_pDockBar->RemoveControlBar(this);
  delete m_pDockContext;
}

void CControlBar::EnableDocking(DWORD dockStyle) {
  m_dwDockStyle = dockStyle & CBRS_ALIGN_ANY;
  if (!m_pDockSite) m_pDockSite = GetDockingFrame();
  // A second call keeps the existing context, and a style without any side creates none.
  if (m_dwDockStyle && !m_pDockContext) m_pDockContext = new CDockContext(this);
}

CFrameWnd* CControlBar::GetDockingFrame() const {
  for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent())
    if (wnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(wnd);
  return nullptr;
}

void CControlBar::EraseNonClient() {
  CWindowDC dc(this);
  CRect client, window;
  GetClientRect(&client);
  ClientToScreen(&client);
  GetWindowRect(&window);
  // A window DC counts from the window's corner, not the screen's. With the window at (100,50) and
  // the client area at (103,53), the client area moves to (3,3). It has to be shifted first, since
  // the next line sets window.left and window.top to 0.
  client.OffsetRect(-window.left, -window.top);
  window.OffsetRect(-window.left, -window.top);
  ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  dc.FillSolidRect(&window, ::GetSysColor(COLOR_BTNFACE));
}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) { return m_sizeDefault; }

CSize CControlBar::CalcDynamicLayout(int, DWORD mode) {
  return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

CDialogBar::CDialogBar() = default;
CDialogBar::~CDialogBar() = default;

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT nID) {
  if (!parent || !parent->m_hWnd || m_hWnd) return FALSE;
  HWND hWnd = AfxCreateDialogWindow(this, MAKEINTRESOURCEA(templateId), parent->m_hWnd);
  if (!hWnd) return FALSE;
  m_dwStyle = style & CBRS_ALIGN_ANY;
  // A bar with no side given goes to the top.
  if (!(m_dwStyle & CBRS_ALIGN_ANY)) m_dwStyle = CBRS_ALIGN_TOP;
  // A template may describe a captioned popup, but a bar has to be a child window to sit inside
  // its parent.
  LONG windowStyle = ::GetWindowLongA(hWnd, GWL_STYLE);
  ::SetWindowLongA(hWnd, GWL_STYLE, (windowStyle & ~(WS_POPUP | WS_CAPTION)) | WS_CHILD);
  SetDlgCtrlID(static_cast<int>(nID));
  CRect r;
  GetWindowRect(&r);
  // This is the outer size, borders included.
  m_sizeDefault = r.Size();
  ::ShowWindow(hWnd, (style & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
  if (parent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) static_cast<CFrameWnd*>(parent)->RecalcLayout();
  return TRUE;
}

LRESULT CDialogBar::DefWindowProc(UINT, WPARAM, LPARAM) { return 0; }
