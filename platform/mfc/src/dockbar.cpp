/*
 * Lines up control bars along one edge of a frame, or inside a small floating frame of their own.
 * Layout takes two steps: CalcFixedLayout measures the bars and stores their sizes, then PlaceBars
 * moves them using those sizes, so the first must run before the second. The floating frame turns
 * clicks on its caption and borders into drags, resizes and docking by the bar's dock context.
 */
#include "mfc/dockbar.h"

#include <algorithm>

#include "mfc/frame.h"

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

CDockBar::CDockBar(BOOL floating) : m_bFloating(floating) {}

CDockBar::~CDockBar() {
  // Bars can outlive the dock bar, so their back pointers are cleared.
  for (CControlBar* bar : m_bars) bar->m_pDockBar = nullptr;
}

BOOL CDockBar::Create(CWnd* parent, DWORD style, UINT nID) {
  if (!parent || !parent->m_hWnd) return FALSE;
  // Only the alignment bits are kept; they decide the side that docked bars take on.
  m_dwStyle = style & CBRS_ALIGN_ANY;
  LPCSTR className = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                         reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  return CreateEx(0, className, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                  CRect(), parent, nID);
}

void CDockBar::DockControlBar(CControlBar* bar) {
  // Docking a bar that is already here keeps its position in the row; a new one goes to the end.
  if (std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end()) m_bars.push_back(bar);
  bar->m_pDockBar = this;
  // The bar takes this dock's side and stops counting as floating. A bar aligned top that docks on
  // the left ends up with CBRS_ALIGN_LEFT alone among the alignment bits.
  bar->SetBarStyle((bar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | (m_dwStyle & CBRS_ALIGN_ANY));
  if (::GetParent(bar->m_hWnd) != m_hWnd) bar->SetParent(this);
}

void CDockBar::RemoveControlBar(CControlBar* bar) {
  m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), bar), m_bars.end());
  // The pointer is cleared only if it still names this dock bar. The bar's window stays a child
  // here until another dock bar takes it.
  if (bar->m_pDockBar == this) bar->m_pDockBar = nullptr;
}

CSize CDockBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
  // One entry for each bar, by the same index. Hidden bars keep a zero size and add nothing to the
  // thickness.
  m_measured.assign(m_bars.size(), CSize());
  int thickness = 0;
  for (size_t i = 0; i < m_bars.size(); ++i) {
    CControlBar* bar = m_bars[i];
    if (!bar->m_hWnd || !(bar->GetStyle() & WS_VISIBLE)) continue;
    CSize size = (bar->GetBarStyle() & CBRS_SIZE_DYNAMIC)
                     ? bar->CalcDynamicLayout(-1, horizontal ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK)
                     : bar->CalcFixedLayout(stretch, horizontal);
    m_measured[i] = size;
    thickness = std::max(thickness, static_cast<int>(horizontal ? size.cy : size.cx));
  }
  // The thickest bar sets the depth: horizontal bars of 200x26 and 120x30 give 32767 by 30. The
  // long side is a nominal full length that the frame cuts to its own room.
  return horizontal ? CSize(32767, thickness) : CSize(thickness, 32767);
}

void CDockBar::PlaceBars() {
  CRect room;
  GetClientRect(&room);
  const bool horizontal = IsHorizontal();
  int at = 0;
  // Bars added since the last measuring have no stored size and are not placed until the next one.
  for (size_t i = 0; i < m_bars.size() && i < m_measured.size(); ++i) {
    CControlBar* bar = m_bars[i];
    const CSize size = m_measured[i];
    if (!bar->m_hWnd || !(bar->GetStyle() & WS_VISIBLE)) continue;
    CRect place;
    if (horizontal) {
      // A bar gets at most the room that is left. In a room 300 wide, bars of 200 and 150 go to
      // 0-200 and 200-300, and a third gets length 0.
      const int length = std::min(static_cast<int>(size.cx), std::max(0, room.Width() - at));
      place.SetRect(at, 0, at + length, size.cy);
      at += length;
    } else {
      const int length = std::min(static_cast<int>(size.cy), std::max(0, room.Height() - at));
      place.SetRect(0, at, size.cx, at + length);
      at += length;
    }
    CRect now;
    bar->GetWindowRect(&now);
    ScreenToClient(&now);
    // Unchanged bars are not moved, which spares them needless size messages and painting.
    if (!(now == place)) bar->MoveWindow(place.left, place.top, place.Width(), place.Height());
  }
}

void CDockBar::PostNcDestroy() {
  if (!m_bFloating) delete this;  // a floating frame's own is its member
}

namespace {
// Create and CalcFrameSize both use these styles, so that the computed borders match the real
// window.
const DWORD kFloatingStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
const DWORD kFloatingExStyle = WS_EX_TOOLWINDOW;
}  // namespace

IMPLEMENT_DYNAMIC(CMiniDockFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CWnd)
  ON_WM_CLOSE()
  ON_WM_NCHITTEST()
  ON_WM_NCLBUTTONDOWN()
  ON_WM_NCLBUTTONDBLCLK()
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() : m_wndDockBar(TRUE) {}
CMiniDockFrameWnd::~CMiniDockFrameWnd() = default;

BOOL CMiniDockFrameWnd::Create(CWnd* dockSite) {
  LPCSTR className = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                         reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  if (!CreateEx(kFloatingExStyle, className, nullptr, kFloatingStyle | MFS_4THICKFRAME, CRect(0, 0, 100, 100),
                dockSite, 0))
    return FALSE;
  return m_wndDockBar.Create(this, CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_FLOAT);
}

CSize CMiniDockFrameWnd::CalcFrameSize(CSize client) {
  CRect frame(0, 0, client.cx, client.cy);
  ::AdjustWindowRectEx(&frame, kFloatingStyle, FALSE, kFloatingExStyle);
  return frame.Size();
}

int CMiniDockFrameWnd::SizingCode(int hit, DWORD style) {
  // With MFS_4THICKFRAME the corners act as the top or bottom edge, so a drag there changes one
  // dimension only.
  if (!(style & MFS_4THICKFRAME)) return hit;
  if (hit == HTTOPLEFT || hit == HTTOPRIGHT) return HTTOP;
  if (hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT) return HTBOTTOM;
  return hit;
}

void CMiniDockFrameWnd::RecalcLayout() {
  const std::vector<CControlBar*>& bars = m_wndDockBar.Bars();
  if (bars.empty()) return;
  CControlBar* bar = bars.front();
  CString title;
  bar->GetWindowText(title);
  SetWindowText(title);
  // The first bar alone gives the frame its title and size. The client area is sized before the
  // dock bar inside it is measured and placed.
  const CSize size = bar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
  const CSize frame = CalcFrameSize(size);
  SetWindowPos(nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_wndDockBar.MoveWindow(0, 0, size.cx, size.cy);
  m_wndDockBar.CalcFixedLayout(FALSE, TRUE);
  m_wndDockBar.PlaceBars();
}

CDockContext* CMiniDockFrameWnd::BarDockContext() const {
  const std::vector<CControlBar*>& bars = m_wndDockBar.Bars();
  return bars.empty() ? nullptr : bars.front()->m_pDockContext;
}

void CMiniDockFrameWnd::OnClose() {
  const std::vector<CControlBar*>& bars = m_wndDockBar.Bars();
  // Closing hides the bar at once, and this frame with it, instead of destroying the window; the
  // bar can be shown again later.
  if (bars.empty() || !bars.front()->m_pDockSite) return;
  bars.front()->m_pDockSite->ShowControlBar(bars.front(), FALSE, FALSE);
}

LRESULT CMiniDockFrameWnd::OnNcHitTest(CPoint) { return SizingCode(static_cast<int>(Default()), GetStyle()); }

void CMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point) {
  CDockContext* context = BarDockContext();
  const int hit = static_cast<int>(nHitTest);
  // Default is skipped for the caption and borders, so the system's own move and size loops never
  // start and the dock context tracks the mouse instead.
  if (context && hit == HTCAPTION) {
    context->StartDrag(point);
  } else if (context && hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
    context->StartResize(hit, point);
  } else {
    Default();
  }
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint) {
  CDockContext* context = BarDockContext();
  if (nHitTest == HTCAPTION && context) {
    // Docking the last bar destroys this frame and deletes the object, so nothing here may touch
    // members afterwards.
    context->ToggleDocking();
    return;
  }
  Default();
}

void CMiniDockFrameWnd::PostNcDestroy() { delete this; }
