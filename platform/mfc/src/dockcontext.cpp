/*
 * Lets the user drag, dock, float and resize a control bar with the mouse. StartDrag and
 * StartResize each work out a rectangle in a callback and pass it to ShowOutline, while Track runs
 * a private message loop with the mouse captured and the dock site's painting locked. The bar and
 * its frame move only after the loop ends with the button released. The last dock bar used is
 * remembered, so that a floating bar can return to it.
 */
#include "mfc/dockcontext.h"

#include <algorithm>

#include "mfc/dc.h"
#include "mfc/dockbar.h"
#include "mfc/gdiobj.h"
#include "mfc/frame.h"

namespace {

// On equal overlap the earlier side wins, because DockTarget replaces its choice only for a larger
// area.
const UINT kSideOrder[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                           AFX_IDW_DOCKBAR_RIGHT};

// In these four tests a corner counts for both of its edges, so dragging one changes width and
// height together.
bool SizesLeft(int hit) { return hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT; }
bool SizesRight(int hit) { return hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT; }
bool SizesTop(int hit) { return hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT; }
bool SizesBottom(int hit) { return hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT; }

// The floating frame that holds bar, or nullptr when the bar is docked.
CMiniDockFrameWnd* FloatingFrameOf(CControlBar* bar) {
  if (!bar->m_pDockBar || !bar->m_pDockBar->m_bFloating) return nullptr;
  CWnd* parent = CWnd::FromHandlePermanent(::GetParent(bar->m_pDockBar->m_hWnd));
  return parent && parent->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)) ? static_cast<CMiniDockFrameWnd*>(parent)
                                                                       : nullptr;
}

// Inverts the outline of rect (screen), thickness pixels wide, with the
// halftone brush on wnd's window DC; the same call again restores the pixels.
void InvertOutline(CWnd* wnd, const CRect& rect, int thickness) {
  if (!wnd || !wnd->m_hWnd || rect.IsRectEmpty()) return;
  CRect window;
  wnd->GetWindowRect(&window);
  CRect r = rect;
  // A window DC has its origin at the window's top left corner, not the screen's.
  r.OffsetRect(-window.left, -window.top);
  const int tx = std::min(thickness, r.Width()), ty = std::min(thickness, r.Height());
  CDC dc;
  // DCX_LOCKWINDOWUPDATE lets this DC draw although Track has locked the site's updates.
  dc.Attach(wnd->GetDCEx(nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE));
  CBrush* old = dc.SelectObject(CDC::GetHalftoneBrush());
  dc.PatBlt(r.left, r.top, r.Width(), ty, PATINVERT);
  dc.PatBlt(r.left, r.bottom - ty, r.Width(), ty, PATINVERT);
  // The side strips leave out the rows already inverted, as a second inversion would undo the
  // corners. For 100x60 and thickness 3 the sides are 3x54.
  dc.PatBlt(r.left, r.top + ty, tx, r.Height() - 2 * ty, PATINVERT);
  dc.PatBlt(r.right - tx, r.top + ty, tx, r.Height() - 2 * ty, PATINVERT);
  ::SelectObject(dc, old ? old->m_hObject : ::GetStockObject(NULL_BRUSH));
  wnd->ReleaseDC(dc.Detach());
}

// The dock bar's window in screen coordinates; an empty one as the line of
// one pixel along its edge of the frame's client area.
CRect DockArea(CDockBar* dock) {
  CRect area;
  dock->GetWindowRect(&area);
  const DWORD side = dock->GetBarStyle() & CBRS_ALIGN_ANY;
  // An empty dock bar has no area, so nothing could intersect it. The extra pixel lies toward the
  // inside of the frame and lets a bar be dropped there.
  if (area.Height() == 0 && side == CBRS_ALIGN_TOP) area.bottom += 1;
  if (area.Height() == 0 && side == CBRS_ALIGN_BOTTOM) area.top -= 1;
  if (area.Width() == 0 && side == CBRS_ALIGN_LEFT) area.right += 1;
  if (area.Width() == 0 && side == CBRS_ALIGN_RIGHT) area.left -= 1;
  return area;
}

}  // namespace

CDockContext::CDockContext(CControlBar* bar)
    : m_pBar(bar), m_uMRUDockID(0), m_nHitTest(HTNOWHERE), m_nOutlineThickness(0) {}
CDockContext::~CDockContext() = default;

void CDockContext::ToggleDocking() {
  CFrameWnd* site = m_pBar->m_pDockSite;
  if (!site || !m_pBar->m_hWnd) return;
  // With no remembered dock bar the ID is 0, and the frame picks the first side the bar allows.
  if (m_pBar->IsFloating()) {
    site->DockControlBar(m_pBar, m_uMRUDockID);
    return;
  }
  // Noted before floating, since the bar leaves this dock bar and a later toggle needs the way
  // back.
  if (m_pBar->m_pDockBar) m_uMRUDockID = static_cast<UINT>(m_pBar->m_pDockBar->GetDlgCtrlID());
  CRect place;
  m_pBar->GetWindowRect(&place);
  site->FloatControlBar(m_pBar, place.TopLeft());
}

void CDockContext::ShowOutline(const CRect& rect, int thickness) {
  // Drawing the same outline again would only erase and redraw it, which flickers.
  if (rect == m_rectOutline && thickness == m_nOutlineThickness) return;
  CFrameWnd* site = m_pBar->m_pDockSite;
  CMiniDockFrameWnd* floating = FloatingFrameOf(m_pBar);
  for (int pass = 0; pass < 2; ++pass) {
    // The old outline goes, then the new one comes, on the dock site and on
    // the floating frame, each drawing what shows of it within its window.
    const CRect& r = pass == 0 ? m_rectOutline : rect;
    const int t = pass == 0 ? m_nOutlineThickness : thickness;
    InvertOutline(site, r, t);
    InvertOutline(floating, r, t);
  }
  // These must match what is on the screen, because the next call erases by inverting exactly this
  // rectangle.
  m_rectOutline = rect;
  m_nOutlineThickness = thickness;
}

// Calls onMove with screen coordinates on each mouse move, on release and when Ctrl changes.
// Returns kAccepted only for a released left button; Escape, the right button, WM_CANCELMODE, lost
// capture and WM_QUIT all cancel.
template <typename OnMove>
CDockContext::LoopEnd CDockContext::Track(CPoint start, OnMove onMove) {
  CFrameWnd* site = m_pBar->m_pDockSite;
  // Everything painted before the outline is drawn over it.
  site->RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
  if (CMiniDockFrameWnd* floating = FloatingFrameOf(m_pBar))
    floating->RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
  // Capture brings mouse messages from outside the bar too, and losing it ends the loop. The
  // update lock keeps painting from mixing with the inverted pixels, which would leave traces when
  // the outline is erased.
  m_pBar->SetCapture();
  site->LockWindowUpdate();
  LoopEnd end = LoopEnd::kCancelled;
  BOOL ctrl = FALSE;
  CPoint last = start;
  bool running = true;
  while (running && ::GetCapture() == m_pBar->m_hWnd) {
    MSG msg;
    // WM_QUIT is posted again so that the outer message loop sees it too.
    if (!::GetMessage(&msg, nullptr, 0, 0)) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // GetMessage also delivers sent messages, and their handlers may have taken the capture away.
    if (::GetCapture() != m_pBar->m_hWnd) break;
    switch (msg.message) {
      case WM_MOUSEMOVE:
      case WM_LBUTTONUP: {
        // The cast to short keeps the sign: a point left of or above the window has negative
        // coordinates.
        POINT p = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
        if (msg.hwnd) ::ClientToScreen(msg.hwnd, &p);
        last = p;
        ctrl = (msg.wParam & MK_CONTROL) != 0;
        // Called for the release as well, so the caller's rectangle matches the point where the
        // button went up.
        onMove(last, ctrl);
        if (msg.message == WM_LBUTTONUP) {
          end = LoopEnd::kAccepted;
          running = false;
        }
        break;
      }
      case WM_KEYDOWN:
      case WM_KEYUP:
        if (msg.wParam == VK_ESCAPE && msg.message == WM_KEYDOWN) {
          running = false;
        } else if (msg.wParam == VK_CONTROL) {
          ctrl = msg.message == WM_KEYDOWN;
          // Ctrl changes the result without a mouse move, so the last point is used again.
          onMove(last, ctrl);
        }
        break;
      case WM_RBUTTONDOWN:
      case WM_CANCELMODE:
        running = false;
        break;
      default:
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
        break;
    }
  }
  // The outline is erased while updates are still locked, before the windows can paint over it.
  ShowOutline(CRect(), 0);
  site->UnlockWindowUpdate();
  if (::GetCapture() == m_pBar->m_hWnd) ::ReleaseCapture();
  return end;
}

// Returns the ID of the dock bar that rect would dock to, or 0 to float. The remembered dock bar
// wins as soon as rect touches it; otherwise the largest overlap counts. With top remembered, an
// overlap of 200x1 there beats 26x100 on the left; with nothing remembered the left wins, 2600
// against 200.
UINT CDockContext::DockTarget(const CRect& rect) const {
  CFrameWnd* site = m_pBar->m_pDockSite;
  UINT best = 0;
  long bestArea = 0;
  UINT order[5] = {m_uMRUDockID};
  std::copy(std::begin(kSideOrder), std::end(kSideOrder), order + 1);
  for (UINT id : order) {
    CControlBar* found = id ? site->GetControlBar(id) : nullptr;
    if (!found || !found->IsKindOf(RUNTIME_CLASS(CDockBar))) continue;
    CDockBar* dock = static_cast<CDockBar*>(found);
    // The side must be one that the bar's dock style allows.
    if (dock->m_bFloating || !(dock->GetBarStyle() & m_pBar->m_dwDockStyle & CBRS_ALIGN_ANY)) continue;
    CRect common;
    const CRect area = DockArea(dock);
    if (!::IntersectRect(&common, &area, &rect)) continue;
    if (id == m_uMRUDockID) return id;
    const long overlap = static_cast<long>(common.Width()) * common.Height();
    if (overlap > bestArea) best = id, bestArea = overlap;
  }
  return best;
}

void CDockContext::StartDrag(CPoint pt) {
  CFrameWnd* site = m_pBar->m_pDockSite;
  if (!site || !site->m_hWnd || !m_pBar->m_hWnd || !m_pBar->m_pDockBar) return;
  CMiniDockFrameWnd* floating = FloatingFrameOf(m_pBar);
  // A docked bar notes its present side first, which gives that side precedence in DockTarget.
  if (!floating) m_uMRUDockID = static_cast<UINT>(m_pBar->m_pDockBar->GetDlgCtrlID());
  // The outline has the floating frame's size, starting where the frame is
  // (or at the bar's corner), with the point inside it.
  CRect rect;
  if (floating) {
    floating->GetWindowRect(&rect);
  } else {
    m_pBar->GetWindowRect(&rect);
    const CSize size = CMiniDockFrameWnd::CalcFrameSize(m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH));
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    // Keeps the point inside the outline when the floating shape is smaller than the docked bar.
    // For a bar starting at x 0 and gripped at x 500, with an outline 200 wide, dx is 199 and the
    // outline starts at 301.
    const int dx = std::max(0L, std::min(pt.x - rect.left, static_cast<long>(rect.Width()) - 1));
    const int dy = std::max(0L, std::min(pt.y - rect.top, static_cast<long>(rect.Height()) - 1));
    rect.OffsetRect(pt.x - dx - rect.left, pt.y - dy - rect.top);
  }
  const CPoint start = pt;
  const CRect startRect = rect;
  UINT target = 0;
  bool moved = false;
  const LoopEnd end = Track(pt, [&](CPoint at, BOOL ctrl) {
    // Once set it stays set, so a drag that returns to its start still counts as a drag.
    moved = moved || at != start;
    // Each position is computed from the starting rectangle, so the outline cannot drift from the
    // cursor.
    rect = startRect;
    rect.OffsetRect(at.x - start.x, at.y - start.y);
    // Holding Ctrl prevents docking. A thin outline means the bar will dock, a thick one that it
    // will float.
    target = ctrl ? 0 : DockTarget(rect);
    ShowOutline(rect, target ? 1 : 3);
  });
  // A click that never moved leaves the bar alone.
  if (end != LoopEnd::kAccepted || !moved) return;
  if (target) {
    m_uMRUDockID = target;
    // Dropped on the dock bar it already belongs to, the bar keeps its place and only the layout
    // runs again.
    if (m_pBar->m_pDockBar && static_cast<UINT>(m_pBar->m_pDockBar->GetDlgCtrlID()) == target) {
      site->RecalcLayout();
      return;
    }
    // This can destroy the floating frame, so the pointer to it is not used after this call.
    site->DockControlBar(m_pBar, target);
  } else if (floating) {
    floating->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    site->FloatControlBar(m_pBar, rect.TopLeft());
  }
}

// Puts a frame around a client size while the edges opposite the dragged ones stay fixed. With
// start from 100 to 300 and a frame 150 wide, dragging the left edge gives 150-300 and the right
// edge 100-250.
CRect CDockContext::FitFrame(CSize size, const CRect& start) const {
  const CSize frame = CMiniDockFrameWnd::CalcFrameSize(size);
  CRect r = start;
  if (SizesLeft(m_nHitTest))
    r.left = r.right - frame.cx;
  else
    r.right = r.left + frame.cx;
  if (SizesTop(m_nHitTest))
    r.top = r.bottom - frame.cy;
  else
    r.bottom = r.top + frame.cy;
  return r;
}

void CDockContext::StartResize(int nHitTest, CPoint pt) {
  CFrameWnd* site = m_pBar->m_pDockSite;
  CMiniDockFrameWnd* floating = FloatingFrameOf(m_pBar);
  if (!site || !site->m_hWnd || !m_pBar->m_hWnd || !floating) return;
  if (nHitTest < HTLEFT || nHitTest > HTBOTTOMRIGHT) return;
  // FitFrame and the tracking callback read this value, so it must stay set until the final
  // placement is done.
  m_nHitTest = CMiniDockFrameWnd::SizingCode(nHitTest, floating->GetStyle());
  const CSize before = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
  CRect start;
  floating->GetWindowRect(&start);
  // The bar's requested size follows the dragged edges by the cursor.
  CRect requested(CPoint(0, 0), before);
  CPoint last = pt;
  CSize size = before;
  const CSize borders = CMiniDockFrameWnd::CalcFrameSize(CSize(0, 0));
  // The system minimum is for the whole window, so the borders are taken off to compare it with
  // the bar's size.
  const CSize minimum(std::max(0, ::GetSystemMetrics(SM_CXMINTRACK) - static_cast<int>(borders.cx)),
                      std::max(0, ::GetSystemMetrics(SM_CYMINTRACK) - static_cast<int>(borders.cy)));
  const LoopEnd end = Track(pt, [&](CPoint at, BOOL) {
    // Requested edges add up the raw cursor steps even below the minimum. After dragging too far
    // in, the cursor must come back the same distance before the bar grows again.
    if (SizesLeft(m_nHitTest)) requested.left += at.x - last.x;
    if (SizesRight(m_nHitTest)) requested.right += at.x - last.x;
    if (SizesTop(m_nHitTest)) requested.top += at.y - last.y;
    if (SizesBottom(m_nHitTest)) requested.bottom += at.y - last.y;
    last = at;
    const bool vertical = m_nHitTest == HTTOP || m_nHitTest == HTBOTTOM;
    // No smaller than the system lets a captioned window be.
    const int length = std::max(static_cast<int>(vertical ? minimum.cy : minimum.cx),
                                static_cast<int>(vertical ? requested.Height() : requested.Width()));
    m_rectFrameDragHorz = FitFrame(size, start);
    // The bar answers with a size it can really take, which may differ from the length asked for;
    // the outline shows that answer.
    size = m_pBar->CalcDynamicLayout(length, vertical ? (LM_HORZ | LM_LENGTHY) : LM_HORZ);
    m_rectFrameDragHorz = FitFrame(size, start);
    ShowOutline(m_rectFrameDragHorz, 3);
  });
  if (end == LoopEnd::kAccepted) {
    size = m_pBar->CalcDynamicLayout(size.cx, LM_HORZ | LM_COMMIT);
    const CRect place = FitFrame(size, start);
    // Only the position is set here; RecalcLayout then sizes the frame from the bar.
    floating->SetWindowPos(nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    floating->RecalcLayout();
  } else {
    // The floating size as it was: the height stored by length, then the width.
    m_nHitTest = HTNOWHERE;
    m_pBar->CalcDynamicLayout(before.cy, LM_HORZ | LM_LENGTHY);
    m_pBar->CalcDynamicLayout(before.cx, LM_HORZ | LM_COMMIT);
  }
  m_nHitTest = HTNOWHERE;
}
