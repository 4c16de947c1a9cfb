// Moving the card bar with the mouse: dragging it by its gripper or by the
// floating frame's caption onto a side of the frame or into the open,
// resizing the floating frame by its edges and corners, and cancelling both.
// The input is queued before the move loop runs, as the user would give it.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "cardbar_fixture.h"

namespace {

// A card bar that records the lengths and modes it is asked to lay out by.
class RecordingCardBar : public CCardBar {
 public:
  struct Call {
    int length;
    DWORD mode;
  };
  CSize CalcDynamicLayout(int nLength, DWORD dwMode) override {
    calls.push_back({nLength, dwMode});
    return CCardBar::CalcDynamicLayout(nLength, dwMode);
  }
  bool Asked(int length, DWORD mode) const {
    return std::any_of(calls.begin(), calls.end(), [&](const Call& c) { return c.length == length && c.mode == mode; });
  }
  bool AskedWith(DWORD flag) const {
    return std::any_of(calls.begin(), calls.end(), [&](const Call& c) { return (c.mode & flag) != 0; });
  }
  std::vector<Call> calls;
};

CPoint Plus(POINT a, POINT b) { return CPoint(a.x + b.x, a.y + b.y); }
CPoint Minus(POINT a, POINT b) { return CPoint(a.x - b.x, a.y - b.y); }

// A window that runs an action when its message comes out of the queue, so
// that a test can act in the middle of a move loop.
std::vector<std::function<void()>> g_probeActions;
LRESULT CALLBACK ProbeProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_APP && wParam < g_probeActions.size()) {
    g_probeActions[wParam]();
    return 0;
  }
  return DefWindowProcA(wnd, msg, wParam, lParam);
}

// Where a drag drops the outline, by the dock bars' places.
enum class Drop { kTop, kBottom, kLeft, kRight, kMiddle, kTopRight };

class CardBarDragTest : public FloatingCardBarTest {
 protected:
  void SetUp() override {
    FloatingCardBarTest::SetUp();
    WNDCLASSA probeClass = {};
    probeClass.lpfnWndProc = ProbeProc;
    probeClass.hInstance = GetModuleHandleA(nullptr);
    probeClass.lpszClassName = "CardBarProbe";
    RegisterClassA(&probeClass);
    probe = CreateWindowA("CardBarProbe", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, probeClass.hInstance, nullptr);
  }
  void TearDown() override {
    DestroyWindow(probe);
    g_probeActions.clear();
    FloatingCardBarTest::TearDown();
  }

  RecordingCardBar* Recording() { return static_cast<RecordingCardBar*>(bar.get()); }
  void MakeRecordingBar(UINT dockBarId) { MakeBar(dockBarId, std::make_unique<RecordingCardBar>()); }

  CRect DockRect(UINT id) {
    CRect r;
    frame->GetControlBar(id)->GetWindowRect(&r);
    return r;
  }
  // The outline's (and the floating frame's) size for the 150 x 300 dialog.
  static CSize FloatSize() { return CMiniDockFrameWnd::CalcFrameSize(CSize(150, 300)); }
  // The top-left corner that drop gives the outline: across the line of an
  // empty dock bar, or clear of every dock bar.
  CPoint DropCorner(Drop drop) {
    const int top = DockRect(AFX_IDW_DOCKBAR_TOP).top, bottom = DockRect(AFX_IDW_DOCKBAR_BOTTOM).bottom;
    const int left = DockRect(AFX_IDW_DOCKBAR_LEFT).left, right = DockRect(AFX_IDW_DOCKBAR_RIGHT).right;
    const int midX = (left + right) / 2 - FloatSize().cx / 2, midY = (top + bottom) / 2 - FloatSize().cy / 2;
    switch (drop) {
      case Drop::kTop: return CPoint(midX, top - 5);
      case Drop::kBottom: return CPoint(midX, bottom - 10);
      case Drop::kLeft: return CPoint(left - 20, midY);
      case Drop::kRight: return CPoint(right - 20, midY);
      case Drop::kMiddle: return CPoint(midX, midY);
      case Drop::kTopRight: return CPoint(right - 60, top - 5);
    }
    return CPoint();
  }
  // A mouse message to the bar, which holds the capture, at a screen point.
  void PostToBar(UINT msg, WPARAM keys, CPoint screen) {
    bar->ScreenToClient(&screen);
    bar->PostMessage(msg, keys, MAKELPARAM(screen.x, screen.y));
  }
  // Button down with hit on target at from, one move to to and the release.
  void Drag(CWnd* target, UINT hit, CPoint from, CPoint to, WPARAM keys = 0) {
    target->PostMessage(WM_NCLBUTTONDOWN, hit, MAKELPARAM(from.x, from.y));
    PostToBar(WM_MOUSEMOVE, MK_LBUTTON | keys, to);
    PostToBar(WM_LBUTTONUP, keys, to);
    Settle();
  }
  // The gripper point of a bar docked at the left, on the screen.
  CPoint Gripper() { return CPoint(Window().left + 30, Window().top + 10); }
  CPoint CaptionOf(CWnd* floating) {
    CRect r;
    floating->GetWindowRect(&r);
    return CPoint(r.left + 40, r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYSMCAPTION) / 2);
  }
  CRect FloatingRect() {
    CRect r;
    FloatingFrame()->GetWindowRect(&r);
    return r;
  }
  // Floats the bar and moves its frame into the middle of the main frame.
  CWnd* FloatInTheMiddle() {
    ClickFloatButton();
    CWnd* floating = FloatingFrame();
    if (!floating) return nullptr;
    const CPoint at = DropCorner(Drop::kMiddle);
    floating->SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Settle();
    return floating;
  }
  // Runs action when the probe's message comes out of the queue.
  void PostProbe(std::function<void()> action) {
    g_probeActions.push_back(std::move(action));
    PostMessageA(probe, WM_APP, g_probeActions.size() - 1, 0);
  }
  void ExpectFloatingAt(CPoint corner, const char* name) {
    ASSERT_TRUE(bar->IsFloating()) << name;
    CWnd* floating = FloatingFrame();
    ASSERT_NE(floating, nullptr) << name;
    EXPECT_TRUE(FloatingRect().TopLeft() == corner) << name;
    CRect client;
    floating->GetClientRect(&client);
    EXPECT_TRUE(client.Size() == CSize(150, 300)) << name;
  }

  HWND probe = nullptr;
};

struct DragCase {
  const char* name;
  Drop drop;
  WPARAM keys;
  UINT docksAt;  // 0: floats where it was dropped
};

// Dragged by the gripper from the left: onto each other side, into the
// middle, and with Ctrl held. Touching the side it came from keeps it there;
// otherwise the side overlapped most wins.
TEST_F(CardBarDragTest, TheGripperDragsTheBarFromTheLeft) {
  const DragCase cases[] = {
      {"top", Drop::kTop, 0, AFX_IDW_DOCKBAR_TOP},
      {"bottom", Drop::kBottom, 0, AFX_IDW_DOCKBAR_BOTTOM},
      {"right", Drop::kRight, 0, AFX_IDW_DOCKBAR_RIGHT},
      {"top right corner, the right overlapped most", Drop::kTopRight, 0, AFX_IDW_DOCKBAR_RIGHT},
      {"middle", Drop::kMiddle, 0, 0},
      {"top with Ctrl", Drop::kTop, MK_CONTROL, 0},
  };
  for (const DragCase& c : cases) {
    MakeBar(AFX_IDW_DOCKBAR_LEFT);
    const CPoint from = Gripper();
    const CPoint grab = Minus(from, Window().TopLeft());
    const CPoint corner = DropCorner(c.drop);
    Drag(bar.get(), HTCAPTION, from, Plus(corner, grab), c.keys);
    EXPECT_FALSE(CWnd::GetCapture()) << c.name;
    if (c.docksAt) {
      EXPECT_EQ(bar->m_nDockBarID, c.docksAt) << c.name;
      EXPECT_EQ(::GetDlgCtrlID(::GetParent(bar->m_hWnd)), static_cast<int>(c.docksAt)) << c.name;
      EXPECT_EQ(bar->m_pDockContext->m_uMRUDockID, c.docksAt) << c.name;
      EXPECT_FALSE(bar->IsFloating()) << c.name;
    } else {
      ExpectFloatingAt(corner, c.name);
      EXPECT_EQ(bar->m_pDockContext->m_uMRUDockID, static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT)) << c.name;
    }
    bar->DestroyWindow();
    bar.reset();
  }
}

// A drag that ends where it began, and one that stays on the bar's own
// side, leave the bar docked where it was.
TEST_F(CardBarDragTest, ADragThatStaysOnItsSideKeepsTheBar) {
  MakeBar(AFX_IDW_DOCKBAR_LEFT);
  const CRect before = Window();
  const CPoint from = Gripper();
  Drag(bar.get(), HTCAPTION, from, from);
  EXPECT_EQ(bar->m_nDockBarID, static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_TRUE(Window() == before);
  Drag(bar.get(), HTCAPTION, from, Plus(from, CPoint(60, 100)));
  EXPECT_EQ(bar->m_nDockBarID, static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_TRUE(Window() == before);
}

// A button down in a docked bar's own client area drags it as well.
TEST_F(CardBarDragTest, AButtonDownInTheClientAreaDragsTheBar) {
  MakeBar(AFX_IDW_DOCKBAR_LEFT);
  const CPoint inClient(5, 5);
  const CPoint from = Plus(Window().TopLeft(), Plus(ClientInWindow().TopLeft(), inClient));
  const CPoint corner = DropCorner(Drop::kMiddle);
  bar->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inClient.x, inClient.y));
  PostToBar(WM_MOUSEMOVE, MK_LBUTTON, Plus(corner, Minus(from, Window().TopLeft())));
  PostToBar(WM_LBUTTONUP, 0, Plus(corner, Minus(from, Window().TopLeft())));
  Settle();
  ExpectFloatingAt(corner, "client area");
}

struct CaptionCase {
  const char* name;
  UINT floatedFrom;
  Drop drop;
  UINT docksAt;
};

// The floating frame's caption drags the bar too: onto a side it docks
// again (its last side first, even where another is overlapped more), into
// the open the frame moves there.
TEST_F(CardBarDragTest, TheFloatingFramesCaptionDocksItAgain) {
  const CaptionCase cases[] = {
      {"moved in the open", AFX_IDW_DOCKBAR_LEFT, Drop::kMiddle, 0},
      {"onto the right", AFX_IDW_DOCKBAR_LEFT, Drop::kRight, AFX_IDW_DOCKBAR_RIGHT},
      {"back onto the left", AFX_IDW_DOCKBAR_LEFT, Drop::kLeft, AFX_IDW_DOCKBAR_LEFT},
      {"top right corner, the right overlapped most", AFX_IDW_DOCKBAR_LEFT, Drop::kTopRight, AFX_IDW_DOCKBAR_RIGHT},
      {"top right corner, the top used last", AFX_IDW_DOCKBAR_TOP, Drop::kTopRight, AFX_IDW_DOCKBAR_TOP},
  };
  for (const CaptionCase& c : cases) {
    MakeBar(c.floatedFrom);
    CWnd* floating = FloatInTheMiddle();
    ASSERT_NE(floating, nullptr) << c.name;
    EXPECT_TRUE(floating->GetStyle() & WS_THICKFRAME) << c.name << ": the sizing border";
    HWND floatingWindow = floating->m_hWnd;
    const CPoint from = CaptionOf(floating);
    const CPoint grab = Minus(from, FloatingRect().TopLeft());
    const CPoint corner = Plus(DropCorner(c.drop), CPoint(c.drop == Drop::kMiddle ? 40 : 0, 0));
    Drag(floating, HTCAPTION, from, Plus(corner, grab));
    if (c.docksAt) {
      EXPECT_EQ(bar->m_nDockBarID, c.docksAt) << c.name;
      EXPECT_FALSE(bar->IsFloating()) << c.name;
      EXPECT_FALSE(::IsWindow(floatingWindow)) << c.name << ": the floating frame goes";
    } else {
      ExpectFloatingAt(corner, c.name);
      EXPECT_EQ(FloatingFrame()->m_hWnd, floatingWindow) << c.name << ": the same frame, moved";
    }
    bar->DestroyWindow();
    bar.reset();
  }
}

// Each outline of a drag is erased before the next and after the last: a
// floating frame moved in the open by two moves leaves the main frame's
// pixels and its own as they were.
TEST_F(CardBarDragTest, AMoveInTheOpenLeavesNoOutlineBehind) {
  MakeBar(AFX_IDW_DOCKBAR_LEFT);
  CWnd* floating = FloatInTheMiddle();
  ASSERT_NE(floating, nullptr);
  const WindowImage frameBefore(frame->m_hWnd);
  const WindowImage floatingBefore(floating->m_hWnd);
  const CPoint from = CaptionOf(floating);
  const CPoint grab = Minus(from, FloatingRect().TopLeft());
  const CPoint passing = Plus(DropCorner(Drop::kMiddle), CPoint(-80, 30));
  const CPoint corner = Plus(DropCorner(Drop::kMiddle), CPoint(60, 20));
  floating->PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(from.x, from.y));
  PostToBar(WM_MOUSEMOVE, MK_LBUTTON, Plus(passing, grab));
  PostToBar(WM_MOUSEMOVE, MK_LBUTTON, Plus(corner, grab));
  PostToBar(WM_LBUTTONUP, 0, Plus(corner, grab));
  host->Pump();
  ExpectFloatingAt(corner, "moved");
  EXPECT_TRUE(WindowImage(frame->m_hWnd) == frameBefore) << "the main frame's pixels";
  EXPECT_TRUE(WindowImage(floating->m_hWnd) == floatingBefore) << "the floating frame's pixels";
}

struct ResizeCase {
  const char* name;
  int hit;
  int dx, dy;
  CSize grows;  // the floating size's change, down to the smallest window
};

// Resizing the floating frame by each edge: the bar's floating size and the
// frame's client area follow by exactly the distance moved (down to the
// smallest window the system allows), the opposite sides stay; a top or
// bottom edge asks with LM_LENGTHY.
TEST_F(CardBarDragTest, TheFloatingFrameResizesByEachEdge) {
  const ResizeCase cases[] = {
      {"left", HTLEFT, -40, 0, {40, 0}},       {"right", HTRIGHT, 40, 0, {40, 0}},
      {"right inward past the smallest", HTRIGHT, -100, 0, {-100, 0}}, {"top", HTTOP, 0, -30, {0, 30}},
      {"bottom", HTBOTTOM, 0, 30, {0, 30}},     {"bottom inward", HTBOTTOM, 0, -50, {0, -50}},
  };
  // The smallest client area of a window the system lets be.
  const CSize borders = CMiniDockFrameWnd::CalcFrameSize(CSize(0, 0));
  const CSize minimum(GetSystemMetrics(SM_CXMINTRACK) - borders.cx, GetSystemMetrics(SM_CYMINTRACK) - borders.cy);
  for (const ResizeCase& c : cases) {
    MakeRecordingBar(AFX_IDW_DOCKBAR_LEFT);
    CWnd* floating = FloatInTheMiddle();
    ASSERT_NE(floating, nullptr) << c.name;
    const CRect before = FloatingRect();
    const CPoint from(c.hit == HTLEFT ? before.left + 1 : c.hit == HTRIGHT ? before.right - 2 : before.CenterPoint().x,
                      c.hit == HTTOP ? before.top + 1 : c.hit == HTBOTTOM ? before.bottom - 2 : before.CenterPoint().y);
    Recording()->calls.clear();
    Drag(floating, c.hit, from, Plus(from, CPoint(c.dx, c.dy)));
    const CSize size(std::max<int>(150 + c.grows.cx, minimum.cx), std::max<int>(300 + c.grows.cy, minimum.cy));
    EXPECT_TRUE(bar->m_sizeFloat == size) << c.name << ": " << bar->m_sizeFloat.cx << "x" << bar->m_sizeFloat.cy;
    CRect client;
    floating->GetClientRect(&client);
    EXPECT_TRUE(client.Size() == size) << c.name;
    const CRect after = FloatingRect();
    EXPECT_EQ(after.Width(), before.Width() + size.cx - 150) << c.name;
    EXPECT_EQ(after.Height(), before.Height() + size.cy - 300) << c.name;
    EXPECT_EQ(c.hit == HTLEFT ? after.right : after.left, c.hit == HTLEFT ? before.right : before.left) << c.name;
    EXPECT_EQ(c.hit == HTTOP ? after.bottom : after.top, c.hit == HTTOP ? before.bottom : before.top) << c.name;
    const bool vertical = c.hit == HTTOP || c.hit == HTBOTTOM;
    EXPECT_TRUE(Recording()->Asked(vertical ? size.cy : size.cx, vertical ? (LM_HORZ | LM_LENGTHY) : LM_HORZ))
        << c.name;
    EXPECT_EQ(Recording()->AskedWith(LM_LENGTHY), vertical) << c.name;
    EXPECT_TRUE(Recording()->Asked(size.cx, LM_HORZ | LM_COMMIT)) << c.name << ": committed";
    EXPECT_EQ(bar->m_pDockContext->m_nHitTest, HTNOWHERE) << c.name;
    bar->DestroyWindow();
    bar.reset();
  }
}

// By a corner, the bar sizes itself from the cursor and the frame's
// rectangle; the frame then takes exactly that size, its opposite corner
// staying where it was.
TEST_F(CardBarDragTest, TheFloatingFrameResizesByEachCorner) {
  const struct {
    int hit;
    CPoint moved;
  } corners[] = {
      {HTTOPLEFT, {-30, -20}},
      {HTTOPRIGHT, {40, 25}},
      {HTBOTTOMLEFT, {35, 30}},
      {HTBOTTOMRIGHT, {45, -35}},
  };
  for (const auto& corner : corners) {
    MakeBar(AFX_IDW_DOCKBAR_LEFT);
    CWnd* floating = FloatInTheMiddle();
    ASSERT_NE(floating, nullptr);
    const CRect r = FloatingRect();
    const bool left = corner.hit == HTTOPLEFT || corner.hit == HTBOTTOMLEFT;
    const bool top = corner.hit == HTTOPLEFT || corner.hit == HTTOPRIGHT;
    const CPoint from(left ? r.left + 1 : r.right - 2, top ? r.top + 1 : r.bottom - 2);
    const CPoint p = Plus(from, corner.moved);
    ASSERT_TRUE(SetCursorPos(p.x, p.y));
    POINT at;
    GetCursorPos(&at);
    if (at.x != p.x || at.y != p.y) GTEST_SKIP() << "the display does not move the cursor";
    Drag(floating, corner.hit, from, p);
    const int cx = left ? std::max<int>(r.right - p.x, bar->m_cxMin) - bar->m_cxBorder
                        : std::max<int>(p.x - r.left, bar->m_cxMin);
    const int cy = top ? std::max<int>(r.bottom - bar->m_cyCaption - p.y, bar->m_cyMin) - 1
                       : std::max<int>(p.y - bar->m_cyCaption - r.top, bar->m_cyMin);
    EXPECT_TRUE(bar->m_sizeFloat == CSize(cx, cy)) << corner.hit << ": " << bar->m_sizeFloat.cx << "x"
                                                   << bar->m_sizeFloat.cy;
    CRect client;
    floating->GetClientRect(&client);
    EXPECT_TRUE(client.Size() == CSize(cx, cy)) << corner.hit;
    const CRect after = FloatingRect();
    EXPECT_TRUE(after.Size() == CMiniDockFrameWnd::CalcFrameSize(CSize(cx, cy))) << corner.hit;
    EXPECT_EQ(left ? after.right : after.left, left ? r.right : r.left) << corner.hit;
    EXPECT_EQ(top ? after.bottom : after.top, top ? r.bottom : r.top) << corner.hit;
    bar->DestroyWindow();
    bar.reset();
  }
}

// While the floating frame has MFS_4THICKFRAME its corners answer as the
// top or bottom edge and size it as that edge; once the bar has removed the
// bit the corners are corners.
TEST_F(CardBarDragTest, MFS4ThickFrameSizesByTheEdgesOnly) {
  MakeRecordingBar(AFX_IDW_DOCKBAR_LEFT);
  CWnd* floating = FloatInTheMiddle();
  ASSERT_NE(floating, nullptr);
  ASSERT_FALSE(floating->GetStyle() & MFS_4THICKFRAME);
  const CRect r = FloatingRect();
  const struct {
    CPoint at;
    int corner, edge;
  } points[] = {
      {{r.left + 1, r.top + 1}, HTTOPLEFT, HTTOP},
      {{r.right - 2, r.top + 1}, HTTOPRIGHT, HTTOP},
      {{r.left + 1, r.bottom - 2}, HTBOTTOMLEFT, HTBOTTOM},
      {{r.right - 2, r.bottom - 2}, HTBOTTOMRIGHT, HTBOTTOM},
      {{r.right - 2, r.CenterPoint().y}, HTRIGHT, HTRIGHT},
  };
  for (bool thick : {false, true}) {
    floating->ModifyStyle(thick ? 0 : MFS_4THICKFRAME, thick ? MFS_4THICKFRAME : 0);
    for (const auto& point : points)
      EXPECT_EQ(floating->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(point.at.x, point.at.y)),
                thick ? point.edge : point.corner)
          << thick << " " << point.corner;
  }
  // The bottom-right corner with the bit set: the height only.
  const CPoint from(r.right - 2, r.bottom - 2);
  Drag(floating, HTBOTTOMRIGHT, from, Plus(from, CPoint(40, 30)));
  EXPECT_TRUE(bar->m_sizeFloat == CSize(150, 330));
  EXPECT_TRUE(Recording()->Asked(330, LM_HORZ | LM_LENGTHY));
  EXPECT_EQ(FloatingRect().Width(), r.Width());
  EXPECT_FALSE(floating->GetStyle() & MFS_4THICKFRAME) << "the bar removes the bit";
}

enum class Start { kDockedDrag, kFloatingDrag, kFloatingResize };
enum class Cancel { kEscape, kRightButton, kLostCapture };

struct CancelCase {
  const char* name;
  Start start;
  Cancel cancel;
};

// Esc, the right button or a lost capture end the loop with nothing
// changed: the bar where it was, its sizes kept, and every pixel of the
// frame and of the floating frame as before, though the outline showed.
TEST_F(CardBarDragTest, CancellingLeavesEverythingAsItWas) {
  const CancelCase cases[] = {
      {"docked drag, Esc", Start::kDockedDrag, Cancel::kEscape},
      {"docked drag, right button", Start::kDockedDrag, Cancel::kRightButton},
      {"docked drag, lost capture", Start::kDockedDrag, Cancel::kLostCapture},
      {"floating drag, Esc", Start::kFloatingDrag, Cancel::kEscape},
      {"floating drag, lost capture", Start::kFloatingDrag, Cancel::kLostCapture},
      {"resize, Esc", Start::kFloatingResize, Cancel::kEscape},
      {"resize, right button", Start::kFloatingResize, Cancel::kRightButton},
      {"resize, lost capture", Start::kFloatingResize, Cancel::kLostCapture},
  };
  for (const CancelCase& c : cases) {
    MakeBar(AFX_IDW_DOCKBAR_LEFT);
    CWnd* floating = c.start == Start::kDockedDrag ? nullptr : FloatInTheMiddle();
    if (c.start != Start::kDockedDrag) ASSERT_NE(floating, nullptr) << c.name;
    const UINT dockId = bar->m_nDockBarID;
    const CRect window = Window();
    const CRect floatingRect = floating ? FloatingRect() : CRect();
    const CSize sizeFloat = bar->m_sizeFloat, sizeVert = bar->m_sizeVert;
    auto frameBefore = std::make_unique<WindowImage>(frame->m_hWnd);
    std::unique_ptr<WindowImage> floatingBefore(floating ? new WindowImage(floating->m_hWnd) : nullptr);

    CPoint from, to;
    if (c.start == Start::kDockedDrag) {
      from = Gripper();
      to = Plus(DropCorner(Drop::kRight), Minus(from, window.TopLeft()));
      bar->PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(from.x, from.y));
    } else if (c.start == Start::kFloatingDrag) {
      from = CaptionOf(floating);
      to = Plus(DropCorner(Drop::kRight), Minus(from, floatingRect.TopLeft()));
      floating->PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(from.x, from.y));
    } else {
      from = CPoint(floatingRect.right - 2, floatingRect.CenterPoint().y);
      to = Plus(from, CPoint(60, 0));
      floating->PostMessage(WM_NCLBUTTONDOWN, HTRIGHT, MAKELPARAM(from.x, from.y));
    }
    PostToBar(WM_MOUSEMOVE, MK_LBUTTON, to);
    bool outlineShown = false;
    PostProbe([&] { outlineShown = !(WindowImage(frame->m_hWnd) == *frameBefore); });
    if (c.cancel == Cancel::kEscape) {
      bar->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    } else if (c.cancel == Cancel::kRightButton) {
      PostToBar(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, to);
    } else {
      HWND view = host->view->m_hWnd;
      PostProbe([view] { ::SetCapture(view); });
    }
    // A release that would apply the move, had the loop not ended.
    PostToBar(WM_LBUTTONUP, 0, to);
    host->Pump();
    ::ReleaseCapture();
    host->Pump();
    EXPECT_TRUE(outlineShown) << c.name << ": the outline showed during the loop";
    EXPECT_EQ(bar->m_nDockBarID, dockId) << c.name;
    EXPECT_TRUE(Window() == window) << c.name;
    EXPECT_TRUE(bar->m_sizeFloat == sizeFloat) << c.name;
    EXPECT_TRUE(bar->m_sizeVert == sizeVert) << c.name;
    EXPECT_EQ(bar->m_pDockContext->m_nHitTest, HTNOWHERE) << c.name;
    EXPECT_TRUE(WindowImage(frame->m_hWnd) == *frameBefore) << c.name << ": the frame's pixels";
    if (floating) {
      EXPECT_TRUE(FloatingRect() == floatingRect) << c.name;
      EXPECT_TRUE(WindowImage(floating->m_hWnd) == *floatingBefore) << c.name << ": the floating frame's pixels";
    }
    bar->DestroyWindow();
    bar.reset();
  }
}

}  // namespace
