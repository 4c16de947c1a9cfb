/*
 * Arranges a frame window's client area among its status bar, control bars, dock bars and active
 * view. RecalcLayout hands out strips from the edges inward and gives the view what remains.
 * Docking, floating and showing a bar all end in that layout, at once or, for delayed requests, at
 * the next idle message. Commands go to the view first, then the frame, then the application.
 */
#include "mfc/frame.h"

#include "mfc/app.h"
#include "mfc/bar.h"
#include "mfc/dockbar.h"
#include "mfc/statusbar.h"
#include "mfc/view.h"

#include <algorithm>
#include <vector>

namespace {

// The order matters twice: it is the order of choice when no dock bar is named, and the order of
// layout, where top and bottom take the full width before left and right.
const struct {
  UINT id;
  DWORD align;
} kDockBars[] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT},
};

// Moves a child only when its place changes, so that a layout repeated
// from painting sends nothing.
void Place(CWnd* wnd, const CRect& place) {
  CRect now;
  wnd->GetWindowRect(&now);
  wnd->GetParent()->ScreenToClient(&now);
  if (!(now == place)) wnd->MoveWindow(place.left, place.top, place.Width(), place.Height());
}

}  // namespace

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_SIZE()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() : m_pViewActive(nullptr), m_bInRecalcLayout(FALSE), m_bLayoutDelayed(FALSE) {}
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCSTR title, DWORD style, const RECT& rect, CWnd* parent) {
  return CreateEx(0, nullptr, title, style, rect, parent, 0);
}

CWnd* CFrameWnd::GetMessageBar() {
  return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR));
}

void CFrameWnd::SetMessageText(LPCSTR text) {
  CWnd* bar = GetMessageBar();
  // Without a status bar of this class the text is dropped.
  if (bar && bar->IsKindOf(RUNTIME_CLASS(CStatusBar)))
    static_cast<CStatusBar*>(bar)->SetPaneText(0, text);
}

void CFrameWnd::SetMessageText(UINT id) {
  CString text;
  text.LoadString(id);
  SetMessageText(text);
}

void CFrameWnd::EnableDocking(DWORD dockStyle) {
  for (const auto& side : kDockBars) {
    // Sides that already have a dock bar are skipped, so repeated calls only add the missing ones.
    if (!(dockStyle & side.align) || GetControlBar(side.id)) continue;
    CDockBar* dock = new CDockBar;
    // A created dock bar deletes itself in PostNcDestroy, so only a failed one is deleted here.
    if (!dock->Create(this, side.align, side.id)) delete dock;
  }
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT nDockBarID) {
  if (!bar || !bar->m_hWnd) return;
  CDockBar* dock = nullptr;
  for (const auto& side : kDockBars) {
    // ID 0 takes the first side the bar's dock style allows. A given ID is matched alone, without
    // checking the dock style.
    if (nDockBarID ? side.id != nDockBarID : !(bar->m_dwDockStyle & side.align)) continue;
    CControlBar* found = GetControlBar(side.id);
    if (found && found->IsKindOf(RUNTIME_CLASS(CDockBar))) {
      dock = static_cast<CDockBar*>(found);
      break;
    }
  }
  // No matching dock bar leaves the bar where it was.
  if (!dock) return;
  CDockBar* old = bar->m_pDockBar;
  if (old && old != dock) old->RemoveControlBar(bar);
  bar->m_pDockSite = this;
  // The bar's window gets its new parent here, before the old floating frame is destroyed; as a
  // child of that frame it would be destroyed too.
  dock->DockControlBar(bar);
  // A floating frame left empty goes.
  if (old && old != dock && old->m_bFloating && old->Bars().empty())
    if (CWnd* floating = CWnd::FromHandlePermanent(::GetParent(old->m_hWnd))) floating->DestroyWindow();
  RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD) {
  if (!bar || !bar->m_hWnd) return;
  CMiniDockFrameWnd* floating = new CMiniDockFrameWnd;
  if (!floating->Create(this)) {
    delete floating;
    return;
  }
  // The bar leaves its old dock bar first, since DockControlBar overwrites the pointer to it.
  if (bar->m_pDockBar) bar->m_pDockBar->RemoveControlBar(bar);
  bar->m_pDockSite = this;
  floating->m_wndDockBar.DockControlBar(bar);
  // Set after docking, because DockControlBar clears CBRS_FLOATING.
  bar->SetBarStyle(bar->GetBarStyle() | CBRS_FLOATING);
  floating->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  floating->RecalcLayout();
  // The frame is created hidden and appears only for a visible bar, without taking the activation.
  if (bar->GetStyle() & WS_VISIBLE) floating->ShowWindow(SW_SHOWNA);
  RecalcLayout();
}

namespace {
void AddBarsOf(HWND parent, std::vector<CControlBar*>& bars) {
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    CWnd* wnd = CWnd::FromHandlePermanent(child);
    if (!wnd || !wnd->IsKindOf(RUNTIME_CLASS(CControlBar))) continue;
    bars.push_back(static_cast<CControlBar*>(wnd));
    // A dock bar is listed itself, followed by the bars it holds, which are not direct children of
    // the frame.
    if (wnd->IsKindOf(RUNTIME_CLASS(CDockBar)))
      for (CControlBar* docked : static_cast<CDockBar*>(wnd)->Bars()) bars.push_back(docked);
  }
}

struct FloatingSearch {
  HWND frame;
  std::vector<CControlBar*>* bars;
};

BOOL CALLBACK AddFloatingBars(HWND wnd, LPARAM lParam) {
  FloatingSearch* search = reinterpret_cast<FloatingSearch*>(lParam);
  CWnd* object = CWnd::FromHandlePermanent(wnd);
  // The owner test leaves out floating frames that belong to another frame window of the same
  // thread.
  if (object && ::GetWindow(wnd, GW_OWNER) == search->frame && object->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
    for (CControlBar* bar : static_cast<CMiniDockFrameWnd*>(object)->m_wndDockBar.Bars()) search->bars->push_back(bar);
  // TRUE keeps the enumeration going, as several frames may float.
  return TRUE;
}

// The control bars that are children of the frame or of its dock bars, and
// the bars of its floating frames.
std::vector<CControlBar*> ControlBarsOf(HWND frame) {
  // The list is a copy, so showing a bar or laying out the frame does not change it during a
  // caller's loop.
  std::vector<CControlBar*> bars;
  AddBarsOf(frame, bars);
  FloatingSearch search = {frame, &bars};
  ::EnumThreadWindows(::GetCurrentThreadId(), AddFloatingBars, reinterpret_cast<LPARAM>(&search));
  return bars;
}

// A floating bar's frame shows and hides with it.
void ShowBarNow(CControlBar* bar, BOOL show) {
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
  bar->SetWindowPos(nullptr, 0, 0, 0, 0, flags);
  if (bar->m_pDockBar && bar->m_pDockBar->m_bFloating)
    if (CWnd* floating = bar->m_pDockBar->GetParent()) floating->SetWindowPos(nullptr, 0, 0, 0, 0, flags);
}
}  // namespace

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay) {
  if (!bar || !bar->m_hWnd) return;
  if (delay) {
    // A later request replaces an earlier one that is still waiting; nothing is shown or hidden
    // until the idle message.
    bar->m_delayedShow = show ? CControlBar::kDelayShow : CControlBar::kDelayHide;
    DelayRecalcLayout();
    return;
  }
  // Drops any waiting request, which would otherwise undo this one at the next idle message.
  bar->m_delayedShow = CControlBar::kNoDelay;
  ShowBarNow(bar, show);
  RecalcLayout();
}


CControlBar* CFrameWnd::GetControlBar(UINT nID) {
  // Finds dock bars as well as ordinary bars, also those docked or floating; the first match wins.
  for (CControlBar* bar : ControlBarsOf(m_hWnd))
    if (bar->m_hWnd && static_cast<UINT>(bar->GetDlgCtrlID()) == nID) return bar;
  return nullptr;
}

void CFrameWnd::DelayRecalcLayout(BOOL) { m_bLayoutDelayed = TRUE; }

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
  for (CControlBar* bar : ControlBarsOf(m_hWnd)) {
    if (bar->m_delayedShow != CControlBar::kNoDelay) {
      const BOOL show = bar->m_delayedShow == CControlBar::kDelayShow;
      bar->m_delayedShow = CControlBar::kNoDelay;
      // The comparison with 0 turns the style bit into 0 or 1, so it can be compared with show. A
      // bar already in the wanted state causes no layout.
      if (show != ((bar->GetStyle() & WS_VISIBLE) != 0)) {
        ShowBarNow(bar, show);
        m_bLayoutDelayed = TRUE;
      }
    }
    // The style is read again, so a bar shown just above gets its first update in the same pass.
    if (bar->GetStyle() & WS_VISIBLE) bar->OnUpdateCmdUI(this, TRUE);
  }
  if (m_bLayoutDelayed) RecalcLayout();
  return 0;
}

void CFrameWnd::RecalcLayout(BOOL) {
  // Moving windows can send messages that lead back here, and the flag stops such nested calls.
  if (m_bInRecalcLayout || !m_hWnd) return;
  m_bInRecalcLayout = TRUE;
  // Cleared at the start, so a delay requested during the layout survives until the next idle
  // message.
  m_bLayoutDelayed = FALSE;
  CRect client;
  GetClientRect(&client);
  CWnd* status = GetMessageBar();
  if (status && status->IsKindOf(RUNTIME_CLASS(CStatusBar))) {
    // The status bar updates its own layout first, as its height is read right after.
    static_cast<CStatusBar*>(status)->UpdateLayout();
    CRect barRect;
    status->GetWindowRect(&barRect);
    client.bottom -= barRect.Height();
  }
  // Control bars placed by the frame itself, in the order they were made
  // (the newest child is first).
  std::vector<CControlBar*> bars;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    CWnd* wnd = CWnd::FromHandlePermanent(child);
    if (wnd && wnd->IsKindOf(RUNTIME_CLASS(CControlBar)) && !wnd->IsKindOf(RUNTIME_CLASS(CDockBar)) &&
        (wnd->GetStyle() & WS_VISIBLE))
      bars.insert(bars.begin(), static_cast<CControlBar*>(wnd));
  }
  for (CControlBar* bar : bars) {
    const int height = bar->CalcFixedLayout(TRUE, TRUE).cy;
    // Each bar takes a strip over the full remaining width. With client rows 0-580, a bar 30 high
    // at the top leaves 30-580.
    if (bar->GetBarStyle() & CBRS_ALIGN_BOTTOM) {
      client.bottom -= height;
      Place(bar, CRect(client.left, client.bottom, client.right, client.bottom + height));
    } else {
      Place(bar, CRect(client.left, client.top, client.right, client.top + height));
      client.top += height;
    }
  }
  for (const auto& side : kDockBars) {
    CWnd* wnd = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(side.id)));
    if (!wnd || !wnd->IsKindOf(RUNTIME_CLASS(CDockBar))) continue;
    CDockBar* dock = static_cast<CDockBar*>(wnd);
    const bool horizontal = dock->IsHorizontal() != 0;
    // Only the thickness of this size is used; the nominal length of 32767 gives way to the
    // remaining client area.
    const CSize size = dock->CalcFixedLayout(TRUE, horizontal);
    CRect place = client;
    if (horizontal) {
      // Never more than the room left: a dock bar 60 high with 40 remaining gets 40, and with none
      // left it gets 0.
      const int height = std::min(static_cast<int>(size.cy), std::max(0, client.Height()));
      if (side.align == CBRS_ALIGN_TOP) {
        place.bottom = place.top + height;
        client.top += height;
      } else {
        place.top = place.bottom - height;
        client.bottom -= height;
      }
    } else {
      const int width = std::min(static_cast<int>(size.cx), std::max(0, client.Width()));
      if (side.align == CBRS_ALIGN_LEFT) {
        place.right = place.left + width;
        client.left += width;
      } else {
        place.left = place.right - width;
        client.right -= width;
      }
    }
    // The dock bar needs its new size first, because PlaceBars fits the bars into its client area.
    Place(dock, place);
    dock->PlaceBars();
  }
  // The view comes last and fills the rest. An area of 800x580 with 26 docked at the top and 40 on
  // the left leaves it 760x554.
  if (m_pViewActive && m_pViewActive->m_hWnd) Place(m_pViewActive, client);
  m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnSize(UINT, int, int) { RecalcLayout(); }

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode) {
  // The first handler that accepts the command ends the search.
  if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode);
}

// The object goes with its window, so a frame must be allocated with new.
void CFrameWnd::PostNcDestroy() { delete this; }
