/*
 * Implements a dockable bar that hosts one dialog, draws its own gripper and buttons, and is
 * resized by dragging one edge. Separate sizes are kept for horizontal docking, vertical docking
 * and floating. OnWindowPosChanged records the dock bar in m_nDockBarID and forces a frame
 * recalculation, in which OnNcCalcSize sets the borders for that side. OnNcPaint then places the
 * gripper and buttons, and OnNcHitTest turns these rectangles into the codes that OnNcLButtonDown
 * acts on. An edge drag runs from StartTracking through OnMouseMove to StopTracking, holding the
 * mouse capture and the frame's update lock.
 */
#include "CardBar.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CCardBar, CControlBar)

BEGIN_MESSAGE_MAP(CCardBar, CControlBar)
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_WM_WINDOWPOSCHANGED()
  ON_WM_NCPAINT()
  ON_WM_NCLBUTTONDOWN()
  ON_WM_NCHITTEST()
  ON_WM_NCCALCSIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_CAPTURECHANGED()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_NCLBUTTONDBLCLK()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CCardBar::CCardBar()
    : m_clrBtnHilight(::GetSysColor(COLOR_BTNHIGHLIGHT)),
      m_clrBtnShadow(::GetSysColor(COLOR_BTNSHADOW)),
      m_sizeMin(32, 32),
      m_sizeHorz(200, 200),
      m_sizeVert(200, 200),
      m_sizeFloat(200, 200),
      m_nDockBarID(0),
      m_bTracking(FALSE),
      m_bInRecalcNC(FALSE),
      m_cxEdge(6),
      m_cxGripper(20),
      m_cxBorder(3),
      m_cyBorder(3),
      m_pDialog(nullptr),
      m_cxMin(::GetSystemMetrics(SM_CXMIN)),
      m_cyMin(::GetSystemMetrics(SM_CYMIN)),
      m_cyCaption(::GetSystemMetrics(SM_CYSMCAPTION)) {
  // Made here because Create registers the window class with this brush.
  m_brushBkgd.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
}

CCardBar::~CCardBar() { m_brushBkgd.DeleteObject(); }

// The dialog becomes a child of the bar but the object stays the caller's; the destructor does not
// delete it. The result is FALSE just when the bar's own window fails.
BOOL CCardBar::Create(CWnd* pParentWnd, CDialog* pDialog, CString& title, UINT nDialogID, DWORD dwStyle) {
  m_dwStyle = dwStyle & CBRS_ALL;
  // Without CS_DBLCLKS the window would get no client double clicks, and OnLButtonDblClk would not
  // run.
  LPCSTR className = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), m_brushBkgd, nullptr);
  if (!className || !CreateEx(0, className, title, dwStyle, CRect(), pParentWnd, 0)) return FALSE;
  // Set after CreateEx, so position messages sent during creation find no dialog and
  // OnWindowPosChanged returns early.
  m_pDialog = pDialog;
  if (pDialog) pDialog->Create(nDialogID, this);
  // A dialog that could not be made leaves the constructor's sizes.
  if (!pDialog || !pDialog->m_hWnd) return TRUE;
  CRect rect;
  pDialog->GetWindowRect(&rect);
  m_sizeFloat = rect.Size();
  // The docked thickness adds room for the sizing edge and the thin border opposite: a 300 by 200
  // dialog gives 300 by 209 here and 309 by 200 for vertical docking.
  m_sizeHorz = CSize(rect.Width(), rect.Height() + m_cxEdge + m_cxBorder);
  m_sizeVert = CSize(rect.Width() + m_cxEdge + m_cxBorder, rect.Height());
  return TRUE;
}

// Measures the dock bar with this ID along its length, or the frame's client area if the frame has
// no such bar; 0 without a docking frame.
int CCardBar::DockBarLength(UINT nID, BOOL bHorz) const {
  CFrameWnd* frame = GetDockingFrame();
  if (!frame) return 0;
  CRect rect;
  if (CControlBar* dock = frame->GetControlBar(nID))
    dock->GetWindowRect(&rect);
  else
    frame->GetClientRect(&rect);
  return bHorz ? rect.Width() : rect.Height();
}

// When docked, just the thickness comes from the stored sizes, m_sizeHorz.cy or m_sizeVert.cx; the
// length follows the dock bar.
CSize CCardBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  if (IsFloating()) return m_sizeFloat;
  if (bHorz)
    return CSize(bStretch ? 32767 : DockBarLength(AFX_IDW_DOCKBAR_TOP, TRUE) + 4, m_sizeHorz.cy);
  return CSize(m_sizeVert.cx, bStretch ? 32767 : DockBarLength(AFX_IDW_DOCKBAR_LEFT, FALSE) + 4);
}

CSize CCardBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
  // A floating bar's frame (its dock bar's parent) may then be resized by
  // its corners too.
  if (IsFloating() && m_pDockBar && m_pDockBar->m_bFloating)
    if (CWnd* floatingFrame = m_pDockBar->GetParent()) floatingFrame->ModifyStyle(MFS_4THICKFRAME, 0);
  if (dwMode & (LM_HORZDOCK | LM_VERTDOCK)) {
    // Nothing moves or changes size; SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE, so the
    // borders are worked out again.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout(TRUE);
    return CControlBar::CalcDynamicLayout(nLength, dwMode);
  }
  if (dwMode & LM_MRUWIDTH) return m_sizeFloat;
  if (dwMode & LM_COMMIT) {
    m_sizeFloat.cx = nLength;
    return m_sizeFloat;
  }
  // A corner drag changes width and height together, but the framework passes a single length.
  // Both are therefore taken from the cursor position and the floating frame's rectangle.
  if (IsFloating() && m_pDockContext && m_pDockBar && m_pDockBar->m_bFloating) {
    const int hit = m_pDockContext->m_nHitTest;
    if (hit == HTTOPLEFT || hit == HTTOPRIGHT || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT) {
      POINT cursor;
      ::GetCursorPos(&cursor);
      const int px = cursor.x, py = cursor.y;
      CRect frameRect;
      m_pDockBar->GetParent()->GetWindowRect(&frameRect);
      const int left = frameRect.left, top = frameRect.top, right = frameRect.right, bottom = frameRect.bottom;
      CRect& drag = m_pDockContext->m_rectFrameDragHorz;
      if (hit == HTTOPLEFT || hit == HTBOTTOMLEFT) {
        // On the left corners the right side stays in place. With right = 500, px = 200 and
        // m_cxMin = 100, the width is 300 - 3 = 297 and the drag rectangle starts at 199.
        m_sizeFloat.cx = std::max(right - px, m_cxMin) - m_cxBorder;
        drag.left = std::min(px, right - m_cxMin) - 1;
      } else {
        m_sizeFloat.cx = std::max(px - left, m_cxMin);
      }
      if (hit == HTTOPLEFT || hit == HTTOPRIGHT) {
        m_sizeFloat.cy = std::max(bottom - m_cyCaption - py, m_cyMin) - 1;
        drag.top = std::min(py, bottom - m_cyCaption - m_cyMin) - m_cyBorder;
      } else {
        m_sizeFloat.cy = std::max(py - m_cyCaption - top, m_cyMin);
      }
      return m_sizeFloat;
    }
  }
  // With LM_LENGTHY, nLength is a height; otherwise it is a width, which is stored when LM_COMMIT
  // arrives.
  if (dwMode & LM_LENGTHY) {
    m_sizeFloat.cy = std::max(nLength, static_cast<int>(m_sizeMin.cy));
    return m_sizeFloat;
  }
  return CSize(std::max(nLength, static_cast<int>(m_sizeMin.cx)), m_sizeFloat.cy);
}

void CCardBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

// Relies on the dock bar last recorded by OnWindowPosChanged; a floating bar gives FALSE.
BOOL CCardBar::IsHorz() const {
  return m_nDockBarID == AFX_IDW_DOCKBAR_TOP || m_nDockBarID == AFX_IDW_DOCKBAR_BOTTOM;
}

// Changes the point in place and returns the same object. In a left-docked bar the client area
// starts 3 right of and 20 below the window's corner, so (0, 0) becomes (3, 20).
CPoint& CCardBar::ClientToWnd(CPoint& point) {
  CPoint origin(0, 0);
  ::ClientToScreen(m_hWnd, &origin);
  CRect window;
  GetWindowRect(&window);
  point.Offset(origin.x - window.left, origin.y - window.top);
  return point;
}

namespace {
// What each side of a docked bar's window gives up: a thin border, the
// gripper strip or the sizing edge; and the borders kept in the bar style.
enum Inset { kBorder, kGripper, kEdge };
struct DockedLayout {
  UINT dockBarId;
  Inset left, top, right, bottom;
  DWORD borders;
};
// The sizing edge lies on the side facing the frame's middle, and the gripper at the left of a
// horizontal bar or the top of a vertical one. The border flags leave out the side with the sizing
// edge.
const DockedLayout kDockedLayouts[] = {
    {AFX_IDW_DOCKBAR_TOP, kGripper, kBorder, kBorder, kEdge, CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_RIGHT},
    {AFX_IDW_DOCKBAR_BOTTOM, kGripper, kEdge, kBorder, kBorder,
     CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM},
    {AFX_IDW_DOCKBAR_LEFT, kBorder, kGripper, kEdge, kBorder, CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM},
    {AFX_IDW_DOCKBAR_RIGHT, kEdge, kGripper, kBorder, kBorder, CBRS_BORDER_TOP | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM},
};
}  // namespace

// The rectangle comes in as the window and goes out as the client area. Docked left at 209 by 400,
// it loses 3 left, 20 top, 6 right and 3 bottom, leaving 200 by 377.
void CCardBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp) {
  CRect& client = *reinterpret_cast<CRect*>(&lpncsp->rgrc[0]);
  const CRect window(0, 0, client.Width(), client.Height());
  const DockedLayout* layout = nullptr;
  for (const DockedLayout& side : kDockedLayouts)
    if (side.dockBarId == m_nDockBarID) layout = &side;
  DWORD style = m_dwStyle & ~CBRS_BORDER_ANY;
  if (!layout) {
    // Floating: no non-client area of its own.
    SetBarStyle(style | CBRS_BORDER_ANY);
    m_rectBorder.SetRectEmpty();
    return;
  }
  auto width = [this](Inset inset, int border) {
    return inset == kGripper ? m_cxGripper : inset == kEdge ? m_cxEdge : border;
  };
  client.left += width(layout->left, m_cxBorder);
  client.top += width(layout->top, m_cyBorder);
  client.right -= width(layout->right, m_cxBorder);
  client.bottom -= width(layout->bottom, m_cyBorder);
  // A bar smaller than its borders keeps an empty client area.
  client.right = std::max(client.right, client.left);
  client.bottom = std::max(client.bottom, client.top);
  // Starts as the whole window in window coordinates and is cut down to the sizing edge: x from
  // 203 to 209 in a left-docked bar 209 wide.
  m_rectBorder = window;
  if (layout->left == kEdge) m_rectBorder.right = window.left + m_cxEdge;
  if (layout->top == kEdge) m_rectBorder.bottom = window.top + m_cxEdge;
  if (layout->right == kEdge) m_rectBorder.left = window.right - m_cxEdge;
  if (layout->bottom == kEdge) m_rectBorder.top = window.bottom - m_cxEdge;
  SetBarStyle(style | layout->borders);
}

void CCardBar::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
  Default();
  if (!m_hWnd || !m_pDialog || !m_pDialog->m_hWnd) return;
  // The SetWindowPos below brings the message back here. This inner call fits the dialog to the
  // new client area and returns, which ends the recursion.
  if (m_bInRecalcNC) {
    CRect client;
    GetClientRect(&client);
    m_pDialog->MoveWindow(client.left, client.top, client.Width(), client.Height(), TRUE);
    return;
  }
  // The bar's parent is the dock bar, whose control ID tells the side.
  HWND parent = ::GetParent(m_hWnd);
  const UINT id = parent ? static_cast<UINT>(::GetDlgCtrlID(parent)) : 0;
  // All four border flags together mark the floating layout. A docked bar that keeps its dock bar
  // and its size needs no new borders.
  if (id == m_nDockBarID && (lpwndpos->flags & SWP_NOSIZE) &&
      (m_dwStyle & CBRS_BORDER_ANY) != CBRS_BORDER_ANY)
    return;
  m_bInRecalcNC = TRUE;
  // Must be stored before SetWindowPos, because OnNcCalcSize reads it during that call.
  m_nDockBarID = id;
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
  m_bInRecalcNC = FALSE;
}

void CCardBar::OnNcPaint() {
  EraseNonClient();
  CWindowDC dc(this);
  if (!m_rectBorder.IsRectEmpty())
    dc.Draw3dRect(m_rectBorder, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
  DrawGripper(dc);
  CRect client;
  GetClientRect(&client);
  InvalidateRect(client, TRUE);
}

// Besides drawing, this sets the button and gripper rectangles that OnNcHitTest uses, so they
// follow the last paint. They are in window coordinates, with the window's corner at (0, 0).
void CCardBar::DrawGripper(CDC& dc) {
  if (m_dwStyle & CBRS_FLOATING) return;
  if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout(TRUE);
  CRect r;
  GetWindowRect(&r);
  r.OffsetRect(-r.left, -r.top);
  CRect line;
  CPoint nextLine;
  if (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) {
    // In a horizontal bar the strip runs down the left side: close button from y = 10 to 22, float
    // button from 23 to 35, and the draggable part from 40.
    m_rectGripper.SetRect(r.left, r.top + 40, r.left + 20, r.bottom);
    m_rectCloseBtn.SetRect(r.left + 7, r.top + 10, r.left + 19, r.top + 22);
    m_rectFloatBtn = m_rectCloseBtn;
    m_rectFloatBtn.OffsetRect(0, 13);
    line.SetRect(r.left + 10, r.top + 38, r.left + 13, r.bottom - 10);
    nextLine = CPoint(4, 0);
  } else {
    m_rectGripper.SetRect(r.left, r.top, r.right - 40, r.top + 20);
    m_rectCloseBtn.SetRect(r.right - 21, r.top + 7, r.right - 10, r.top + 18);
    m_rectFloatBtn = m_rectCloseBtn;
    m_rectFloatBtn.OffsetRect(-13, 0);
    line.SetRect(r.left + 10, r.top + 10, r.right - 38, r.top + 13);
    nextLine = CPoint(0, 4);
  }
  dc.DrawFrameControl(m_rectCloseBtn, DFC_CAPTION, DFCS_CAPTIONCLOSE);
  dc.DrawFrameControl(m_rectFloatBtn, DFC_CAPTION, DFCS_CAPTIONMAX);
  dc.Draw3dRect(line, m_clrBtnHilight, m_clrBtnShadow);
  line.OffsetRect(nextLine);
  dc.Draw3dRect(line, m_clrBtnHilight, m_clrBtnShadow);
}

LRESULT CCardBar::OnNcHitTest(CPoint point) {
  if (IsFloating()) return Default();
  CRect window;
  GetWindowRect(&window);
  point.Offset(-window.left, -window.top);
  // HTSYSMENU and HTMINBUTTON serve as codes for the close and float buttons; OnNcLButtonDown
  // gives them their meaning. The buttons are tested before the areas around them.
  if (m_rectCloseBtn.PtInRect(point)) return HTSYSMENU;
  if (m_rectFloatBtn.PtInRect(point)) return HTMINBUTTON;
  if (m_rectGripper.PtInRect(point)) return HTCAPTION;
  if (m_rectBorder.PtInRect(point)) return HTSIZE;
  return Default();
}

void CCardBar::OnNcLButtonDown(UINT nHitTest, CPoint point) {
  if (m_bTracking) return;
  if (IsFloating()) {
    Default();
    return;
  }
  switch (nHitTest) {
    case HTSYSMENU:
      // Closing hides the bar; its window and dialog stay alive.
      if (CFrameWnd* frame = GetDockingFrame()) frame->ShowControlBar(this, FALSE, FALSE);
      break;
    case HTMINBUTTON:
      if (m_pDockContext) m_pDockContext->ToggleDocking();
      break;
    case HTCAPTION:
      if (m_pDockBar && m_pDockContext)
        m_pDockContext->StartDrag(point);
      else
        Default();
      break;
    case HTSIZE:
      StartTracking();
      break;
    default:
      Default();
      break;
  }
}

void CCardBar::OnNcLButtonDblClk(UINT nHitTest, CPoint) {
  if (nHitTest == HTCAPTION && m_pDockBar && m_pDockContext)
    m_pDockContext->ToggleDocking();
  else
    Default();
}

void CCardBar::OnLButtonDblClk(UINT, CPoint) {
  if (m_pDockBar && m_pDockContext)
    m_pDockContext->ToggleDocking();
  else
    Default();
}

void CCardBar::OnLButtonDown(UINT, CPoint point) {
  if (!m_pDockBar || !m_pDockContext) {
    Default();
    return;
  }
  // StartDrag takes screen coordinates. The non-client handler receives them already, a client
  // click does not.
  ClientToScreen(&point);
  m_pDockContext->StartDrag(point);
}

BOOL CCardBar::OnSetCursor(CWnd*, UINT nHitTest, UINT) {
  if (nHitTest == HTSIZE && !m_bTracking) {
    ::SetCursor(::LoadCursor(nullptr, IsHorz() ? IDC_SIZENS : IDC_SIZEWE));
    return TRUE;
  }
  return static_cast<BOOL>(Default());
}

void CCardBar::StartTracking() {
  SetCapture();
  // Pending painting is finished before the frame is locked, since the lock holds back ordinary
  // drawing while the tracker is shown.
  RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
  if (CFrameWnd* frame = GetDockingFrame()) frame->LockWindowUpdate();
  m_bTracking = TRUE;
  m_ptOld = m_rectBorder.CenterPoint();
  m_rectTracker = m_rectBorder;
  if (!IsHorz()) m_rectTracker.bottom -= 4;
  OnInvertTracker(m_rectTracker);
}

void CCardBar::OnMouseMove(UINT, CPoint point) {
  if (!m_bTracking || IsFloating()) {
    Default();
    return;
  }
  ClientToWnd(point);
  const CPoint centre = m_rectTracker.CenterPoint();
  // Movement along the edge does not shift the tracker, so redrawing it would just make it
  // flicker.
  if (IsHorz() ? centre.y == point.y : centre.x == point.x) return;
  // Inverting the same place twice restores the screen, so the old tracker is removed before the
  // rectangle moves and the new one is drawn after.
  OnInvertTracker(m_rectTracker);
  if (IsHorz())
    m_rectTracker.OffsetRect(0, point.y - centre.y);
  else
    m_rectTracker.OffsetRect(point.x - centre.x, 0);
  OnInvertTracker(m_rectTracker);
}

void CCardBar::OnLButtonUp(UINT, CPoint point) {
  if (!m_bTracking) {
    Default();
    return;
  }
  ClientToWnd(point);
  StopTracking(TRUE);
}

void CCardBar::OnCaptureChanged(CWnd* pWnd) {
  // Losing the capture to another window cancels the drag and leaves the size unchanged.
  if (m_bTracking && (!pWnd || pWnd->m_hWnd != m_hWnd)) StopTracking(FALSE);
  Default();
}

void CCardBar::StopTracking(BOOL bAccept) {
  // Removes the tracker while the frame is still locked, so that the pixels under it are the ones
  // that were inverted.
  OnInvertTracker(m_rectTracker);
  CFrameWnd* frame = GetDockingFrame();
  if (frame) frame->UnlockWindowUpdate();
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED; otherwise OnCaptureChanged would
  // stop the tracking a second time.
  m_bTracking = FALSE;
  ::ReleaseCapture();
  if (!bAccept) return;
  const CPoint c = m_rectTracker.CenterPoint();
  CRect frameClient;
  if (frame) frame->GetClientRect(&frameClient);
  int cur = 0, grown = 0, upper = 0, lower = 0;
  switch (m_nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP:
      cur = m_sizeHorz.cy, grown = cur + (c.y - m_ptOld.y);
      break;
    case AFX_IDW_DOCKBAR_BOTTOM:
      cur = m_sizeHorz.cy, grown = cur + (m_ptOld.y - c.y);
      break;
    case AFX_IDW_DOCKBAR_LEFT:
      cur = m_sizeVert.cx, grown = cur + (c.x - m_ptOld.x);
      break;
    case AFX_IDW_DOCKBAR_RIGHT:
      // On the right and bottom sides the bar grows as the edge moves to smaller coordinates: from
      // m_ptOld.x = 3 to c.x = -47, a width of 200 becomes 250.
      cur = m_sizeVert.cx, grown = cur + (m_ptOld.x - c.x);
      break;
    default:
      return;
  }
  // No larger than the frame's client area, so that the edge stays in reach.
  if (IsHorz()) {
    upper = frameClient.Height(), lower = m_sizeMin.cy;
  } else {
    upper = frameClient.Width(), lower = m_sizeMin.cx;
  }
  // The minimum is applied last, so it wins when the frame's client area is smaller than it.
  grown = std::max(std::min(grown, upper), lower);
  if (IsHorz())
    m_sizeHorz.cy = grown;
  else
    m_sizeVert.cx = grown;
  if (frame) frame->RecalcLayout(TRUE);
}

void CCardBar::OnInvertTracker(const CRect& rect) {
  CFrameWnd* frame = GetDockingFrame();
  if (!frame) return;
  CRect bar, frameWindow;
  GetWindowRect(&bar);
  frame->GetWindowRect(&frameWindow);
  CRect tracker = rect;
  // The tracker can leave the bar, so it is drawn in the frame's window coordinates: with the bar
  // at x = 100 and the frame at x = 40 on the screen, it shifts by 60.
  tracker.OffsetRect(bar.left - frameWindow.left, bar.top - frameWindow.top);
  tracker.DeflateRect(1, 1);
  CDC dc;
  // DCX_LOCKWINDOWUPDATE allows drawing although StartTracking has locked the frame.
  dc.Attach(frame->GetDCEx(nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE));
  CBrush* old = dc.SelectObject(CDC::GetHalftoneBrush());
  dc.PatBlt(tracker.left, tracker.top, tracker.Width(), tracker.Height(), PATINVERT);
  ::SelectObject(dc, old ? old->m_hObject : ::GetStockObject(NULL_BRUSH));
  // Detached first, because this context must be released to its window and not deleted by the CDC
  // destructor.
  frame->ReleaseDC(dc.Detach());
}
