// The plan host's frame with a second card bar around a 150 x 300 dialog,
// docked or floating, and the window pixels that the bar's tests compare.
#pragma once
#include <memory>
#include <utility>

#include "CardBar.h"
#include "dib_surface.h"
#include "plan_fixture.h"

// The panel's template made 150 x 300 pixels, whatever its dialog units give.
class SizedDialog : public CDialog {
 public:
  BOOL Create(UINT templateId, CWnd* parent) override {
    if (!CDialog::Create(templateId, parent)) return FALSE;
    MoveWindow(0, 0, 150, 300);
    return TRUE;
  }
};

// A window's pixels, non-client area included, copied from its window DC
// (one that reads also while the window's updates are locked).
class WindowImage : public testing_support::DibSurface {
 public:
  explicit WindowImage(HWND wnd) : DibSurface(WidthOf(wnd), HeightOf(wnd)) {
    HDC screen = GetDCEx(wnd, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    BitBlt(dc(), 0, 0, width(), height(), screen, 0, 0, SRCCOPY);
    ReleaseDC(wnd, screen);
  }
  COLORREF At(int x, int y) const { return Pixel(x, y); }
  bool operator==(const WindowImage& other) const { return SameAs(other); }

 private:
  static int WidthOf(HWND wnd) {
    RECT r;
    GetWindowRect(wnd, &r);
    return r.right - r.left;
  }
  static int HeightOf(HWND wnd) {
    RECT r;
    GetWindowRect(wnd, &r);
    return r.bottom - r.top;
  }
};

// One dock side: the client area's inset from the window (left, top, right,
// bottom), the bar style's borders, the edge's place and the way it grows.
struct SideCase {
  const char* name;
  UINT dockBarId;
  RECT inset;
  DWORD borders;
  int growX, growY;  // toward the frame's centre
  LPCSTR cursor;
};

class CardBarTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    if (HasFatalFailure()) return;
    frame = host->frame;
    frame->SetWindowPos(HWND_TOP, 0, 0, 800, 600, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    frame->ShowControlBar(&frame->m_wndCardBar, FALSE, FALSE);
    host->Pump();
  }
  void TearDown() override {
    if (bar) bar->DestroyWindow();
    bar.reset();
    dialog.reset();
    PlanTest::TearDown();
  }

  // A second bar around the 150 x 300 dialog, docked at dockBarId.
  void MakeBar(UINT dockBarId, std::unique_ptr<CCardBar> made = nullptr) {
    dialog = std::make_unique<SizedDialog>();
    bar = made ? std::move(made) : std::make_unique<CCardBar>();
    CString title("卡片");
    ASSERT_TRUE(bar->Create(frame, dialog.get(), title, 2, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | CBRS_LEFT));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar.get(), dockBarId);
    Settle();
  }
  // Everything painted and every posted message handled.
  void Settle() {
    host->Pump();
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    host->Pump();
  }
  CRect Window() const {
    CRect r;
    bar->GetWindowRect(&r);
    return r;
  }
  // The client area within the window.
  CRect ClientInWindow() const {
    CRect client;
    bar->GetClientRect(&client);
    CPoint origin(0, 0);
    bar->ClientToScreen(&origin);
    client.OffsetRect(origin.x - Window().left, origin.y - Window().top);
    return client;
  }
  int Thickness(const SideCase& side) const {
    return side.growX ? bar->m_sizeVert.cx : bar->m_sizeHorz.cy;
  }
  // The edge dragged by (dx, dy) pixels: button down on the edge's centre,
  // one move and the release posted together.
  void DragEdge(int dx, int dy) {
    CPoint at = bar->m_rectBorder.CenterPoint();
    CPoint screen(Window().left + at.x, Window().top + at.y);
    bar->PostMessage(WM_NCLBUTTONDOWN, HTSIZE, MAKELPARAM(screen.x, screen.y));
    CPoint to(at.x + dx - ClientInWindow().left, at.y + dy - ClientInWindow().top);
    bar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    bar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    Settle();
  }
  LRESULT HitAt(CPoint windowPoint) {
    return bar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(Window().left + windowPoint.x, Window().top + windowPoint.y));
  }

  CMainFrame* frame = nullptr;
  std::unique_ptr<SizedDialog> dialog;
  std::unique_ptr<CCardBar> bar;
};

class FloatingCardBarTest : public CardBarTest {
 protected:
  // The floating frame around the bar, or nullptr.
  CWnd* FloatingFrame() {
    HWND dock = ::GetParent(bar->m_hWnd);
    if (::GetDlgCtrlID(dock) != AFX_IDW_DOCKBAR_FLOAT) return nullptr;
    return CWnd::FromHandlePermanent(::GetParent(dock));
  }
  void ClickFloatButton() {
    CPoint flt = bar->m_rectFloatBtn.CenterPoint();
    bar->SendMessage(WM_NCLBUTTONDOWN, HTMINBUTTON, MAKELPARAM(Window().left + flt.x, Window().top + flt.y));
    Settle();
  }
};

