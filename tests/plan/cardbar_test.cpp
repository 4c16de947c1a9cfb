// The docking card bar in the plan host's frame under Xvfb: its sizes, its
// non-client layout, drawing, hit test and cursor at each side, resizing by
// the edge with input posted the way the user gives it, and the card API's
// showing and hiding at idle.
#include <algorithm>
#include <memory>
#include <vector>

#include "CardApi.h"
#include "CardBar.h"
#include "korbase.h"
#include "cardbar_fixture.h"

namespace {

// The three insets of 3, 6 and 20 are the plain border, the draggable edge and the gripper. The 6
// lies on the side facing the frame's centre, and that side's CBRS_BORDER flag is the one left
// out. For "top" the gripper takes 20 on the left, the edge takes 6 at the bottom,
// CBRS_BORDER_BOTTOM is absent and growY is 1.
const SideCase kSides[] = {
    {"top", AFX_IDW_DOCKBAR_TOP, {20, 3, 3, 6}, CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_RIGHT, 0, 1,
     IDC_SIZENS},
    {"bottom", AFX_IDW_DOCKBAR_BOTTOM, {20, 6, 3, 3}, CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM, 0,
     -1, IDC_SIZENS},
    {"left", AFX_IDW_DOCKBAR_LEFT, {3, 20, 6, 3}, CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM, 1, 0,
     IDC_SIZEWE},
    {"right", AFX_IDW_DOCKBAR_RIGHT, {6, 20, 3, 3}, CBRS_BORDER_TOP | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM, -1,
     0, IDC_SIZEWE},
};

// Hooks of the thread's messages to the watched bar: the dock bar ids with
// which its non-client area was calculated (each change once), and its
// non-client paintings.
CCardBar* g_watchedBar = nullptr;
// Points at a local of the running test. The hook procedures use these pointers unchecked, so they
// must be set before a hook is installed and the hook removed before the local goes out of scope.
std::vector<UINT>* g_nonClientIds = nullptr;
int* g_ncPaints = nullptr;

// Runs as a WH_CALLWNDPROCRET hook, after the window procedure has returned, so the id it reads is
// the one the bar holds once the calculation is done.
LRESULT CALLBACK RecordNonClientIds(int code, WPARAM wParam, LPARAM lParam) {
  // This hook type passes a CWPRETSTRUCT, which begins with the result. Its fields lie at other
  // offsets than those of the CWPSTRUCT used below, so the two procedures can't swap hook types.
  const CWPRETSTRUCT* msg = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  // Comparing with the last entry folds repeated calculations for one dock bar into a single
  // entry. LEFT, TOP, TOP is recorded as LEFT, TOP, and a later return to LEFT would be added
  // again.
  if (code == HC_ACTION && msg->message == WM_NCCALCSIZE && msg->hwnd == g_watchedBar->m_hWnd &&
      (g_nonClientIds->empty() || g_nonClientIds->back() != g_watchedBar->m_nDockBarID))
    g_nonClientIds->push_back(g_watchedBar->m_nDockBarID);
  // The call is passed on whatever the code, as hooks must do. The first argument is ignored by
  // the system, so no hook handle needs to be kept for it.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Runs as a WH_CALLWNDPROC hook, before the window procedure, and counts each WM_NCPAINT sent to
// the watched bar without regard to what the bar then draws.
LRESULT CALLBACK CountNonClientPaints(int code, WPARAM wParam, LPARAM lParam) {
  const CWPSTRUCT* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && msg->message == WM_NCPAINT && msg->hwnd == g_watchedBar->m_hWnd) ++*g_ncPaints;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The bar has no window here, so these are the values that hold until Create has run. Colours and
// minimum sizes are compared with the live system settings because they differ between desktops.
TEST_F(CardBarTest, ConstructorValues) {
  CCardBar fresh;
  EXPECT_EQ(fresh.m_clrBtnHilight, GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(fresh.m_clrBtnShadow, GetSysColor(COLOR_BTNSHADOW));
  EXPECT_TRUE(fresh.m_sizeMin == CSize(32, 32));
  EXPECT_TRUE(fresh.m_sizeHorz == CSize(200, 200));
  EXPECT_TRUE(fresh.m_sizeVert == CSize(200, 200));
  EXPECT_TRUE(fresh.m_sizeFloat == CSize(200, 200));
  EXPECT_FALSE(fresh.m_bTracking);
  EXPECT_FALSE(fresh.m_bInRecalcNC);
  EXPECT_EQ(fresh.m_cxEdge, 6);
  EXPECT_EQ(fresh.m_cxGripper, 20);
  EXPECT_EQ(fresh.m_cxBorder, 3);
  EXPECT_EQ(fresh.m_cyBorder, 3);
  EXPECT_EQ(fresh.m_pDialog, nullptr);
  EXPECT_NE(fresh.m_brushBkgd.GetSafeHandle(), nullptr);
  EXPECT_EQ(fresh.m_cxMin, GetSystemMetrics(SM_CXMIN));
  EXPECT_EQ(fresh.m_cyMin, GetSystemMetrics(SM_CYMIN));
  EXPECT_EQ(fresh.m_cyCaption, GetSystemMetrics(SM_CYSMCAPTION));
  EXPECT_TRUE(fresh.IsKindOf(RUNTIME_CLASS(CControlBar)));
  EXPECT_STREQ(fresh.GetRuntimeClass()->m_lpszClassName, "CCardBar");
}

// Across the dock side the bar adds 9 pixels to the dialog, a border of 3 and the edge of 6. So
// 300 becomes 309 for a horizontal bar and 150 becomes 159 for a vertical one, while the floating
// size stays at 150 x 300.
TEST_F(CardBarTest, CreateTakesTheDialogsSizes) {
  MakeBar(AFX_IDW_DOCKBAR_LEFT);
  EXPECT_TRUE(bar->m_sizeFloat == CSize(150, 300));
  EXPECT_TRUE(bar->m_sizeHorz == CSize(150, 309));
  EXPECT_TRUE(bar->m_sizeVert == CSize(159, 300));
  EXPECT_EQ(bar->m_pDialog, dialog.get());
  EXPECT_EQ(::GetParent(dialog->m_hWnd), bar->m_hWnd);
  CString text;
  bar->GetWindowText(text);
  EXPECT_STREQ(text, "卡片");
  EXPECT_EQ(bar->GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
  // The docked window is as wide as m_sizeVert.cx, so the stored thickness is what the frame's
  // layout gave the bar.
  EXPECT_EQ(Window().Width(), 159);
}

// A dialog that cannot be made, or none, leaves the 200 x 200 sizes and an
// empty bar; the bar itself is made.
TEST_F(CardBarTest, CreateWithoutADialogKeepsTheDefaultSizes) {
  // The first round passes a dialog whose creation fails under the id 64999, the second passes
  // none. Create must return TRUE in both, so its result says nothing about whether the dialog
  // exists.
  for (bool withDialog : {true, false}) {
    SizedDialog missing;
    CCardBar empty;
    CString title("空");
    EXPECT_TRUE(empty.Create(frame, withDialog ? &missing : nullptr, title, 64999, WS_CHILD | CBRS_LEFT))
        << withDialog;
    EXPECT_NE(empty.m_hWnd, nullptr);
    EXPECT_EQ(missing.m_hWnd, nullptr);
    EXPECT_TRUE(empty.m_sizeFloat == CSize(200, 200)) << withDialog;
    EXPECT_TRUE(empty.m_sizeHorz == CSize(200, 200)) << withDialog;
    EXPECT_TRUE(empty.m_sizeVert == CSize(200, 200)) << withDialog;
    // Destroyed inside the round, while the bar and the dialog object it was given are still in
    // scope.
    empty.DestroyWindow();
  }
}

// Runs one full bar life for each side. Rectangles are compared in window coordinates, with (0, 0)
// at the window's top left corner, unless they are shifted to the screen.
TEST_F(CardBarTest, EachSidesLayoutDrawingHitTestAndCursor) {
  for (const SideCase& side : kSides) {
    MakeBar(side.dockBarId);
    const CRect window = Window();
    const int w = window.Width(), h = window.Height();
    EXPECT_EQ(bar->m_nDockBarID, side.dockBarId) << side.name;
    EXPECT_EQ(::GetDlgCtrlID(::GetParent(bar->m_hWnd)), static_cast<int>(side.dockBarId)) << side.name;
    EXPECT_TRUE(ClientInWindow() == CRect(side.inset.left, side.inset.top, w - side.inset.right,
                                          h - side.inset.bottom))
        << side.name;
    // Starts from the whole window and cuts it to a strip 6 pixels thick on the side that growX or
    // growY points to. A left-docked bar 159 wide gets x from 153 to 159 over its full height.
    CRect edge(0, 0, w, h);
    if (side.growY > 0) edge.top = h - 6;
    if (side.growY < 0) edge.bottom = 6;
    if (side.growX > 0) edge.left = w - 6;
    if (side.growX < 0) edge.right = 6;
    EXPECT_TRUE(bar->m_rectBorder == edge) << side.name;
    EXPECT_EQ(bar->GetBarStyle() & CBRS_BORDER_ANY, side.borders) << side.name;
    // The dialog fills the client area.
    CRect dialogRect;
    dialog->GetWindowRect(&dialogRect);
    // ClientInWindow is relative to the window while the dialog's rectangle is in screen
    // coordinates, so it is shifted by the window's origin before the two are compared.
    CRect client = ClientInWindow();
    client.OffsetRect(window.left, window.top);
    EXPECT_TRUE(dialogRect == client) << side.name;

    const bool horz = side.growY != 0;
    // The gripper runs along the left when the bar is horizontal and along the top when it is
    // vertical. It stops 40 pixels short to leave room for the two buttons: at a width of 159 it
    // covers x from 0 to 119.
    CRect gripper = horz ? CRect(0, 40, 20, h) : CRect(0, 0, w - 40, 20);
    // The close button sits at the outer end of the gripper strip, and the float button 13 pixels
    // nearer the gripper. At a width of 159 they span x from 138 to 149 and from 125 to 136, both
    // past the gripper's end at 119.
    CRect close = horz ? CRect(7, 10, 19, 22) : CRect(w - 21, 7, w - 10, 18);
    CRect flt = close;
    flt.OffsetRect(horz ? 0 : -13, horz ? 13 : 0);
    EXPECT_TRUE(bar->m_rectGripper == gripper) << side.name;
    EXPECT_TRUE(bar->m_rectCloseBtn == close) << side.name;
    EXPECT_TRUE(bar->m_rectFloatBtn == flt) << side.name;

    // The pixels can be read at once because MakeBar ends with Settle, which repaints the frame
    // and its children.
    WindowImage image(bar->m_hWnd);
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    EXPECT_TRUE(image.Contains(close, text)) << side.name << ": the close glyph";
    EXPECT_TRUE(image.Contains(flt, text)) << side.name << ": the float glyph";
    // Two raised lines, each 3 pixels thick, are drawn along the gripper. The second lies 4 pixels
    // further across it, so on a vertical bar they take y from 10 to 13 and from 14 to 17.
    CRect line = horz ? CRect(10, 38, 13, h - 10) : CRect(10, 10, w - 38, 13);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(image.At(line.left, line.top), bar->m_clrBtnHilight) << side.name << " grip line " << i;
      // Right and bottom are exclusive, so the last pixel of the line is one less in each
      // direction.
      EXPECT_EQ(image.At(line.right - 1, line.bottom - 1), bar->m_clrBtnShadow) << side.name << " grip line " << i;
      line.OffsetRect(horz ? 4 : 0, horz ? 0 : 4);
    }
    EXPECT_EQ(image.At(edge.left, edge.top), GetSysColor(COLOR_BTNHIGHLIGHT)) << side.name << ": the edge";
    EXPECT_EQ(image.At(edge.right - 1, edge.bottom - 1), GetSysColor(COLOR_BTNSHADOW)) << side.name << ": the edge";

    // The bar reports its own parts with standard hit codes: HTSYSMENU for close, HTMINBUTTON for
    // float and HTCAPTION for the gripper. The click tests send these same codes with
    // WM_NCLBUTTONDOWN, so both must change together.
    EXPECT_EQ(HitAt(close.CenterPoint()), HTSYSMENU) << side.name;
    EXPECT_EQ(HitAt(flt.CenterPoint()), HTMINBUTTON) << side.name;
    // Two pixels in from the gripper's corner is clear of the buttons: (2, 42) on a horizontal bar
    // and (2, 2) on a vertical one.
    EXPECT_EQ(HitAt(CPoint(gripper.left + 2, gripper.top + 2)), HTCAPTION) << side.name;
    EXPECT_EQ(HitAt(edge.CenterPoint()), HTSIZE) << side.name;
    EXPECT_EQ(HitAt(ClientInWindow().CenterPoint()), HTCLIENT) << side.name;

    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    // Two sides in a row expect the same cursor, so without the arrow set just before, one left
    // from the previous side could pass. TRUE means that the bar handled the message and no
    // default cursor follows.
    EXPECT_TRUE(bar->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(bar->m_hWnd), MAKELPARAM(HTSIZE, WM_MOUSEMOVE)))
        << side.name;
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, side.cursor)) << side.name;

    // The old bar must go before the next MakeBar, which replaces the dialog first while a
    // remaining bar would still point to it in m_pDialog. TearDown keeps the same order.
    bar->DestroyWindow();
    bar.reset();
  }
}

// Checks both the stored thickness and the window's real size, since a drag has to change the
// first and then lay the frame out again to change the second.
TEST_F(CardBarTest, DraggingTheEdgeAtEachSide) {
  for (const SideCase& side : kSides) {
    MakeBar(side.dockBarId);
    const int before = Thickness(side);
    const int window = side.growX ? Window().Width() : Window().Height();
    // Multiplying by the growth direction makes a positive distance enlarge the bar at each side.
    // For "bottom" the edge moves by (0, -50), which is upward.
    DragEdge(50 * side.growX, 50 * side.growY);
    EXPECT_FALSE(bar->m_bTracking) << side.name;
    EXPECT_EQ(Thickness(side), before + 50) << side.name;
    EXPECT_EQ(side.growX ? Window().Width() : Window().Height(), window + 50) << side.name;
    DragEdge(-50 * side.growX, -50 * side.growY);
    EXPECT_EQ(Thickness(side), before) << side.name;
    EXPECT_EQ(side.growX ? Window().Width() : Window().Height(), window) << side.name;

    // A left-docked bar would reach 159 - 1000, far below zero, so this shows the clamp to the 32
    // of m_sizeMin.
    DragEdge(-1000 * side.growX, -1000 * side.growY);
    EXPECT_EQ(Thickness(side), 32) << side.name << ": past the minimum";

    CRect frameClient;
    frame->GetClientRect(&frameClient);
    // The drag starts from the 32 left by the previous one, and the upper limit is the frame's
    // whole client size in that direction. A distance of 3000 still fits the signed 16 bits that a
    // mouse message has for each coordinate.
    DragEdge(3000 * side.growX, 3000 * side.growY);
    EXPECT_EQ(Thickness(side), side.growX ? frameClient.Width() : frameClient.Height())
        << side.name << ": past the frame's far side";
    bar->DestroyWindow();
    bar.reset();
  }
}

// Losing the capture while dragging keeps the size; the tracker leaves no
// pixel behind.
TEST_F(CardBarTest, LosingTheCaptureKeepsTheSize) {
  for (const SideCase& side : kSides) {
    MakeBar(side.dockBarId);
    const int before = Thickness(side);
    // Taken before the button goes down, so it holds the frame without any tracker.
    WindowImage pixels(frame->m_hWnd);
    CPoint at = bar->m_rectBorder.CenterPoint();
    // Sent, not posted as in DragEdge, because the state is checked between the steps. The call
    // returns with tracking on, so the drag is driven by later messages and not by a loop inside
    // this one.
    bar->SendMessage(WM_NCLBUTTONDOWN, HTSIZE, MAKELPARAM(Window().left + at.x, Window().top + at.y));
    ASSERT_TRUE(bar->m_bTracking) << side.name;
    // The button message takes screen coordinates but WM_MOUSEMOVE takes client ones. On the left
    // side the edge's centre is at x 156 in the window, so the move goes to 156 + 40 - 3 = 193.
    CPoint to(at.x + 40 * side.growX - ClientInWindow().left, at.y + 40 * side.growY - ClientInWindow().top);
    bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    ::SetCapture(host->view->m_hWnd);
    // When another window takes the capture, the bar receives WM_CAPTURECHANGED before SetCapture
    // returns, so tracking has already ended without any pumping.
    EXPECT_FALSE(bar->m_bTracking) << side.name;
    ::ReleaseCapture();
    Settle();
    EXPECT_EQ(Thickness(side), before) << side.name;
    EXPECT_TRUE(WindowImage(frame->m_hWnd) == pixels) << side.name << ": the frame's pixels";
    bar->DestroyWindow();
    bar.reset();
  }
}

// ClientToWnd adds the client area's offset within the window at every side.
TEST_F(CardBarTest, ClientToWndIsExactAtEachSide) {
  for (const SideCase& side : kSides) {
    MakeBar(side.dockBarId);
    CPoint p(5, 7);
    // The point is changed in place. At the top side (5, 7) becomes (25, 10), with 20 added for
    // the gripper and 3 for the border.
    bar->ClientToWnd(p);
    EXPECT_TRUE(p == CPoint(5 + side.inset.left, 7 + side.inset.top)) << side.name;
    bar->DestroyWindow();
    bar.reset();
  }
}

// Moving the bar from the left to the top recalculates the non-client area
// for the new dock bar: the id changes once and the gripper moves from the
// top strip to the left strip.
TEST_F(CardBarTest, MovingFromTheLeftToTheTop) {
  MakeBar(AFX_IDW_DOCKBAR_LEFT);
  EXPECT_TRUE(bar->m_rectGripper == CRect(0, 0, Window().Width() - 40, 20));
  std::vector<UINT> ids;
  g_nonClientIds = &ids;
  g_watchedBar = bar.get();
  // Installed after MakeBar, so the docking at the left isn't recorded. The hook covers this
  // thread, which owns the bar, and needs no module handle because the procedure is in this
  // process.
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROCRET, RecordNonClientIds, nullptr, GetCurrentThreadId());
  frame->DockControlBar(bar.get(), AFX_IDW_DOCKBAR_TOP);
  Settle();
  UnhookWindowsHookEx(hook);
  // A single TOP entry also proves that no calculation ended with the old id still in place, since
  // that would have put LEFT first.
  EXPECT_EQ(ids, std::vector<UINT>{AFX_IDW_DOCKBAR_TOP});
  EXPECT_EQ(bar->m_nDockBarID, static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
  EXPECT_TRUE(bar->m_rectGripper == CRect(0, 40, 20, Window().Height()));
  EXPECT_TRUE(bar->IsHorz());
}

// Painting settles: the layout that the gripper's drawing asks for moves
// nothing, so no further non-client painting follows.
TEST_F(CardBarTest, PaintingSettles) {
  // Counts paintings over two equal periods. A layout that moved the bar while it was being
  // painted would cause another painting, and the count would keep rising in the second period.
  MakeBar(AFX_IDW_DOCKBAR_LEFT);
  int ncPaints = 0;
  g_ncPaints = &ncPaints;
  g_watchedBar = bar.get();
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, CountNonClientPaints, nullptr, GetCurrentThreadId());
  bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  // Ten rounds with a pause of 10 ms give messages that arrive late about 100 ms to be handled
  // before the first count is taken.
  for (int i = 0; i < 10; ++i) {
    host->Pump();
    Sleep(10);
  }
  const int afterOne = ncPaints;
  for (int i = 0; i < 10; ++i) {
    host->Pump();
    Sleep(10);
  }
  UnhookWindowsHookEx(hook);
  // The forced redraw must paint at least once, and one follow-up is tolerated. Anything after
  // that fails the last check.
  EXPECT_GE(afterOne, 1);
  EXPECT_LE(afterOne, 2);
  EXPECT_EQ(ncPaints, afterOne);
}

// The calls build on each other through m_sizeFloat, which goes from 150 x 300 to 120 x 300 and
// then to 120 x 32, so their order matters.
TEST_F(CardBarTest, DynamicLayoutModes) {
  MakeBar(AFX_IDW_DOCKBAR_LEFT);
  // LM_MRUWIDTH returns the stored floating size and ignores the length of 77.
  EXPECT_TRUE(bar->CalcDynamicLayout(77, LM_MRUWIDTH) == CSize(150, 300));
  // LM_COMMIT takes the length as the new width and stores it, keeping the height of 300.
  EXPECT_TRUE(bar->CalcDynamicLayout(120, LM_COMMIT) == CSize(120, 300));
  EXPECT_TRUE(bar->m_sizeFloat == CSize(120, 300));
  // With LM_LENGTHY the length is a height, so the width of 120 stays. The next call asks for 5
  // and gets the minimum of 32, which is stored as well.
  EXPECT_TRUE(bar->CalcDynamicLayout(250, LM_LENGTHY) == CSize(120, 250));
  EXPECT_TRUE(bar->CalcDynamicLayout(5, LM_LENGTHY) == CSize(120, 32));
  EXPECT_TRUE(bar->m_sizeFloat == CSize(120, 32));
  // Without LM_LENGTHY nothing is stored.
  EXPECT_TRUE(bar->CalcDynamicLayout(5, 0) == CSize(32, 32));
  // Here the length is a width again, and the height of 32 comes from the stored floating size.
  EXPECT_TRUE(bar->CalcDynamicLayout(90, 0) == CSize(90, 32));
  EXPECT_TRUE(bar->m_sizeFloat == CSize(120, 32));
  // Docked: the fixed layout, measured against the frame's dock bars.
  CRect top, left;
  frame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&top);
  frame->GetControlBar(AFX_IDW_DOCKBAR_LEFT)->GetWindowRect(&left);
  // Along the dock side the bar takes the dock bar's length plus 4, and across it the stored
  // thickness: 309 when horizontal and 159 when vertical.
  EXPECT_TRUE(bar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK) == CSize(top.Width() + 4, 309));
  EXPECT_TRUE(bar->CalcDynamicLayout(-1, LM_VERTDOCK) == CSize(159, left.Height() + 4));
  // When asked to stretch, the bar gives 32767 along the dock side in place of a measured length
  // and keeps its thickness.
  EXPECT_TRUE(bar->CalcFixedLayout(TRUE, TRUE) == CSize(32767, 309));
  EXPECT_TRUE(bar->CalcFixedLayout(TRUE, FALSE) == CSize(159, 32767));
}

// A frame with the left dock bar only: the missing top dock bar's width is
// the frame's client width.
TEST_F(CardBarTest, AFrameWithoutTheTopDockBar) {
  // Allocated with new and not deleted here, because a CFrameWnd deletes itself once its window is
  // destroyed.
  CFrameWnd* plain = new CFrameWnd;
  ASSERT_TRUE(plain->Create("plain", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
  plain->EnableDocking(CBRS_ALIGN_LEFT);
  SizedDialog inner;
  CCardBar left;
  CString title("左");
  ASSERT_TRUE(left.Create(plain, &inner, title, 2, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
  left.EnableDocking(CBRS_ALIGN_ANY);
  // No dock bar id is given, so the side follows from the bar's own CBRS_LEFT style.
  plain->DockControlBar(&left);
  EXPECT_EQ(left.m_nDockBarID, static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  CRect client;
  plain->GetClientRect(&client);
  // There is no top dock bar to measure, so the client width stands in for it, with the same 4
  // pixels added.
  EXPECT_TRUE(left.CalcFixedLayout(FALSE, TRUE) == CSize(client.Width() + 4, 309));
  EXPECT_EQ(plain->GetControlBar(AFX_IDW_DOCKBAR_TOP), nullptr);
  // Docking at a side without a dock bar leaves the bar where it is.
  plain->DockControlBar(&left, AFX_IDW_DOCKBAR_TOP);
  EXPECT_EQ(left.m_nDockBarID, static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  // Destroys the bar's and the dialog's windows along with the frame while their local objects are
  // still alive. The frame object is gone after this call.
  plain->DestroyWindow();
}

// Both the hit code and the point name the close button, as they would for a real click there.
TEST_F(CardBarTest, TheCloseButtonHidesTheBar) {
  MakeBar(AFX_IDW_DOCKBAR_LEFT);
  CPoint close = bar->m_rectCloseBtn.CenterPoint();
  bar->PostMessage(WM_NCLBUTTONDOWN, HTSYSMENU, MAKELPARAM(Window().left + close.x, Window().top + close.y));
  host->Pump();
  EXPECT_FALSE(bar->IsWindowVisible());
  // The view takes the room.
  CRect view;
  host->view->GetWindowRect(&view);
  frame->ScreenToClient(&view);
  // SetUp has hidden the host's own card bar, so with this bar gone too, nothing is left beside
  // the view and it starts at 0.
  EXPECT_EQ(view.left, 0);
}

// The card API shows the host's bar at the next idle (or at once for Fs)
// and hides it at the next idle.
TEST_F(CardBarTest, TheCardApiShowsAndHidesTheBar) {
  CCardBar& hostBar = frame->m_wndCardBar;
  ASSERT_FALSE(hostBar.IsWindowVisible());
  // The request alone changes nothing on screen. Calling OnIdle directly, without Pump, lets the
  // test look at the bar on both sides of the idle step.
  cardShowCardControlBar("", "");
  EXPECT_FALSE(hostBar.IsWindowVisible());
  host->app.OnIdle(0);
  EXPECT_TRUE(hostBar.IsWindowVisible());
  CRect view;
  host->view->GetWindowRect(&view);
  frame->ScreenToClient(&view);
  // The host's bar is docked at the left, so the view begins where the bar's vertical thickness
  // ends.
  EXPECT_EQ(view.left, hostBar.m_sizeVert.cx);

  cardHideCardControlBar();
  // The flag drops at once while the window stays visible until idle, so for a moment the two
  // disagree. Code that needs the visible state can't rely on ShowCardTree.
  EXPECT_EQ(ShowCardTree, 0);
  EXPECT_TRUE(hostBar.IsWindowVisible());
  host->app.OnIdle(0);
  EXPECT_FALSE(hostBar.IsWindowVisible());

  cardShowCardControlBarFs("", "");
  EXPECT_TRUE(hostBar.IsWindowVisible());
  EXPECT_EQ(ShowCardTree, 1);
  // Hides the bar directly, without delay, so that the next request starts from a hidden bar.
  frame->ShowControlBar(&hostBar, FALSE, FALSE);

  cardShowEmptyCardControlBar("");
  EXPECT_FALSE(hostBar.IsWindowVisible());
  host->app.OnIdle(0);
  EXPECT_TRUE(hostBar.IsWindowVisible());
}

// At idle the frame calls OnUpdateCmdUI of its visible bars, which updates
// the bar's push buttons: one whose command nobody handles is disabled.
TEST_F(CardBarTest, OnUpdateCmdUIReachesTheButtonsAtIdle) {
  MakeBar(AFX_IDW_DOCKBAR_LEFT);
  CWnd button;
  ASSERT_TRUE(button.CreateEx(0, "BUTTON", "x", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 20, 20), bar.get(),
                              47111));
  // The button starts out enabled, so its later state comes from the idle update.
  EXPECT_TRUE(button.IsWindowEnabled());
  host->app.OnIdle(0);
  EXPECT_FALSE(button.IsWindowEnabled());
  // Destroyed while the CWnd object and the parent bar still exist.
  button.DestroyWindow();
}

}  // namespace

namespace {

// Goes through two round trips: float by the button and dock by a double click inside the bar,
// then float by a double click on the gripper and dock by one on the floating frame's caption.
TEST_F(FloatingCardBarTest, TheFloatButtonAndDoubleClicksFloatAndDockBack) {
  MakeBar(AFX_IDW_DOCKBAR_LEFT);
  ClickFloatButton();
  ASSERT_TRUE(bar->IsFloating());
  CWnd* floating = FloatingFrame();
  ASSERT_NE(floating, nullptr);
  EXPECT_TRUE(floating->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
  EXPECT_TRUE(floating->IsWindowVisible());
  EXPECT_TRUE(floating->GetExStyle() & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(floating->GetStyle() & MFS_4THICKFRAME) << "the bar lets its frame be resized by the corners";
  CString caption;
  floating->GetWindowText(caption);
  EXPECT_STREQ(caption, "卡片");
  // No non-client area of its own: the floating frame's caption stands for it.
  EXPECT_EQ(bar->m_nDockBarID, static_cast<UINT>(AFX_IDW_DOCKBAR_FLOAT));
  // With an empty edge rectangle there is nothing to drag on the bar itself, and resizing is left
  // to the floating frame.
  EXPECT_TRUE(bar->m_rectBorder.IsRectEmpty());
  // Floating, the bar carries all four border flags, while docked it lacks the one on its edge
  // side.
  EXPECT_EQ(bar->GetBarStyle() & CBRS_BORDER_ANY, static_cast<DWORD>(CBRS_BORDER_ANY));
  EXPECT_TRUE(ClientInWindow() == CRect(0, 0, Window().Width(), Window().Height()));
  CRect client;
  floating->GetClientRect(&client);
  EXPECT_TRUE(client.Size() == CSize(150, 300));
  // On the left-docked bar this point lies in the gripper and would give HTCAPTION. Floating, the
  // client area covers the whole window.
  EXPECT_EQ(HitAt(CPoint(10, 10)), HTCLIENT);
  // The docked bar's view room is given back.
  CRect view;
  host->view->GetWindowRect(&view);
  frame->ScreenToClient(&view);
  EXPECT_EQ(view.left, 0);

  // The point is in client coordinates, and the bar goes back to the side it was floated from.
  bar->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
  Settle();
  EXPECT_FALSE(bar->IsFloating());
  EXPECT_EQ(bar->m_nDockBarID, static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_EQ(FloatingFrame(), nullptr);
  EXPECT_EQ(Window().Width(), 159);

  CPoint grip(bar->m_rectGripper.left + 2, bar->m_rectGripper.top + 2);
  bar->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(Window().left + grip.x, Window().top + grip.y));
  Settle();
  ASSERT_TRUE(bar->IsFloating());
  floating = FloatingFrame();
  ASSERT_NE(floating, nullptr);
  // The handle is kept because docking destroys the floating frame, after which the CWnd pointer
  // must not be used.
  HWND floatingWindow = floating->m_hWnd;
  floating->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  Settle();
  EXPECT_EQ(bar->m_nDockBarID, static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_FALSE(::IsWindow(floatingWindow));
}

TEST_F(FloatingCardBarTest, TheFloatingFramesCloseButtonHidesTheBar) {
  MakeBar(AFX_IDW_DOCKBAR_RIGHT);
  ClickFloatButton();
  CWnd* floating = FloatingFrame();
  ASSERT_NE(floating, nullptr);
  // Closing hides the frame and the bar but destroys neither, so the pointer stays valid for the
  // checks that follow.
  floating->SendMessage(WM_CLOSE);
  EXPECT_FALSE(bar->IsWindowVisible());
  EXPECT_FALSE(floating->IsWindowVisible());
  // The last TRUE asks for a delayed change, so the bar appears when OnIdle runs. It comes back
  // floating, not docked.
  frame->ShowControlBar(bar.get(), TRUE, TRUE);
  host->app.OnIdle(0);
  EXPECT_TRUE(bar->IsWindowVisible());
  EXPECT_TRUE(floating->IsWindowVisible());
  EXPECT_TRUE(bar->IsFloating());
}

// Resizing the floating frame by a corner sizes the bar from the cursor.
TEST_F(FloatingCardBarTest, CornerResizingFollowsTheCursor) {
  MakeBar(AFX_IDW_DOCKBAR_LEFT);
  ClickFloatButton();
  CWnd* floating = FloatingFrame();
  ASSERT_NE(floating, nullptr);
  CRect r;
  // One rectangle serves for all four corners, because CalcDynamicLayout computes a size without
  // moving the frame.
  floating->GetWindowRect(&r);
  const struct {
    int hit;
    POINT cursor;
  } corners[] = {
      {HTTOPLEFT, {r.left + 30, r.top + 40}},
      {HTTOPRIGHT, {r.right - 20, r.top + 40}},
      {HTBOTTOMLEFT, {r.left + 30, r.bottom - 50}},
      {HTBOTTOMRIGHT, {r.right - 20, r.bottom - 50}},
  };
  CDockContext* context = bar->m_pDockContext;
  ASSERT_NE(context, nullptr);
  for (const auto& corner : corners) {
    ASSERT_TRUE(SetCursorPos(corner.cursor.x, corner.cursor.y));
    POINT at;
    GetCursorPos(&at);
    // The expected sizes depend on the real cursor position, so a display that ignores
    // SetCursorPos can't run this test.
    if (at.x != corner.cursor.x || at.y != corner.cursor.y) GTEST_SKIP() << "the display does not move the cursor";
    // Setting the hit code by hand puts the dock context in the state of a corner drag without
    // starting one.
    context->m_nHitTest = corner.hit;
    // The 1 and 2 are markers. A right corner must leave left at 1 and a bottom corner must leave
    // top at 2, since the frame's origin doesn't move then.
    context->m_rectFrameDragHorz = CRect(1, 2, 3, 4);
    const CSize size = bar->CalcDynamicLayout(0, LM_HORZ);
    const bool left = corner.hit == HTTOPLEFT || corner.hit == HTBOTTOMLEFT;
    const bool top = corner.hit == HTTOPLEFT || corner.hit == HTTOPRIGHT;
    const int px = at.x, py = at.y;
    // The width is measured from the cursor to the opposite side and is at least m_cxMin. In a
    // frame 160 wide with m_cxMin below 130, a left corner dragged in by 30 gives 130 - 3 = 127,
    // and a right corner dragged in by 20 gives 140.
    const int cx = left ? std::max<int>(r.right - px, bar->m_cxMin) - bar->m_cxBorder : std::max<int>(px - r.left, bar->m_cxMin);
    // The height works the same way but leaves out the caption, which belongs to the frame and not
    // to the bar. The top corners lose one more pixel after the minimum is applied.
    const int cy = top ? std::max<int>(r.bottom - bar->m_cyCaption - py, bar->m_cyMin) - 1
                       : std::max<int>(py - bar->m_cyCaption - r.top, bar->m_cyMin);
    EXPECT_TRUE(size == CSize(cx, cy)) << corner.hit;
    EXPECT_TRUE(bar->m_sizeFloat == CSize(cx, cy)) << corner.hit;
    // The dragged side follows the cursor but stops m_cxMin short of the fixed right side, so a
    // frame at its minimum width doesn't get pushed along.
    EXPECT_EQ(context->m_rectFrameDragHorz.left, left ? std::min<int>(px, r.right - bar->m_cxMin) - 1 : 1) << corner.hit;
    EXPECT_EQ(context->m_rectFrameDragHorz.top,
              top ? std::min<int>(py, r.bottom - bar->m_cyCaption - bar->m_cyMin) - bar->m_cyBorder : 2)
        << corner.hit;
  }
  // An edge: the length rules again.
  context->m_nHitTest = HTBOTTOM;
  // With a plain edge the cursor is no longer used: the length of 120 becomes the height and the
  // width from the last corner stays.
  EXPECT_TRUE(bar->CalcDynamicLayout(120, LM_LENGTHY) == CSize(bar->m_sizeFloat.cx, 120));
  // Clears the hit code set by hand, so that it isn't left in the context for layouts during the
  // teardown.
  context->m_nHitTest = HTNOWHERE;
}

}  // namespace
