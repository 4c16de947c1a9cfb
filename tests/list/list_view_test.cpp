// Painting, mouse, keys, scrolling, expandable rows, column drags and
// state XML of the lists of the "list" theme in real windows.
#include <windows.h>

#include "dib_surface.h"
#include "list_fixture.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;
using testing_support::DibSurface;

namespace {

// Theme colours and pens the list draws with.
const COLORREF kRow = 0xFFFFFF;        // 39
const COLORREF kSelected = 0xE7C3AD;   // 40
const COLORREF kHover = 0xFFF5E9;      // 43
const COLORREF kSeparator = 0xF7F4F0;  // pen 88
const COLORREF kTracking = 0xBD9E7B;   // pen 46
const COLORREF kHeaderFrame = 0xD5D9E5;  // pen 20
const COLORREF kHeaderFill = 0xFFFBFF;   // brush 12
const COLORREF kHeaderText = 0;          // colour 65

class ListViewTest : public ListTest {
 protected:
  // Calls the control's OnPaint directly on an off-screen bitmap. The list draws at its window
  // coordinates, so a pixel at (200, 40) in the bitmap is the one at (200, 40) in the main window.
  void Paint(const wchar_t* id, DibSurface* dib) {
    RECT all = {0, 0, dib->width(), dib->height()};
    MessagesOf(id)->OnPaint(dib->dc(), &all);
  }
  // Paints a new bitmap for each call, so the pixel shows the state at that moment. The fill
  // RGB(1, 2, 3) equals none of the theme colours above, and an unpainted pixel can't pass for a
  // drawn one.
  COLORREF PixelOf(const wchar_t* id, int x, int y) {
    DibSurface dib(640, 480, RGB(1, 2, 3));
    Paint(id, &dib);
    return dib.Pixel(x, y);
  }
  // A failed ASSERT_EQ leaves only this helper; the calling test carries on with the list unbound.
  void Bind(const wchar_t* id, int rows) {
    CComBSTR xml(Rows(rows).c_str());
    ASSERT_EQ(List(id)->bindxml(xml, 0), S_OK);
  }
  // Gives the first direct child of that class, or null if there is none. A window with several
  // bars needs the loop over "WndX" used further down.
  HWND ScrollBarOf(HWND window) { return FindWindowExW(window, nullptr, L"ScrollBar", nullptr); }
  std::wstring State(const wchar_t* id) {
    CComBSTR xml;
    if (FAILED(ControlOf(id)->SaveState(&xml)) || !xml) return L"<failed>";
    return std::wstring(xml);
  }
  // Gives the top of whatever control the point hits, so y has to lie inside the row meant. It is
  // -1 if nothing is hit.
  long RowTop(const wchar_t* id, int x, int y) { return RectOf(ControlAt(id, x, y)).top; }
};

}  // namespace

TEST_F(ListViewTest, RowsDrawTheirBackgroundHoverSelectionAndSeparator) {
  Bind(L"files", 3);
  // Rows start at y 31 and are 30 pixels high: row 0 covers 31 to 60, row 1 covers 61 to 90 and
  // row 2 covers 91 to 120. The probes at 40, 70 and 100 therefore read one row each.
  EXPECT_EQ(PixelOf(L"files", 200, 40), kRow);
  EXPECT_EQ(PixelOf(L"files", 200, 60), kSeparator);  // the row's last line
  EXPECT_EQ(PixelOf(L"files", 200, 100), kRow);
  Post(WM_MOUSEMOVE, 0, 150, 45);
  EXPECT_EQ(PixelOf(L"files", 200, 40), kHover);
  EXPECT_EQ(PixelOf(L"files", 200, 70), kRow);
  ASSERT_EQ(List(L"files")->SelectItem(0), S_OK);
  EXPECT_EQ(PixelOf(L"files", 200, 40), kSelected);  // selected wins over hover
  // The pointer goes to row 1 while row 0 stays selected, so both colours must show at once on
  // different rows.
  Post(WM_MOUSEMOVE, 0, 150, 75);
  EXPECT_EQ(PixelOf(L"files", 200, 40), kSelected);
  EXPECT_EQ(PixelOf(L"files", 200, 70), kHover);

  // Headers: a frame in pen 20, filled with brush 12, the text centred.
  DibSurface dib(640, 480, RGB(1, 2, 3));
  Paint(L"files", &dib);
  EXPECT_EQ(dib.Pixel(10, 20), kHeaderFrame);
  EXPECT_EQ(dib.Pixel(15, 12), kHeaderFill);
  EXPECT_TRUE(dib.Contains(RECT{40, 11, 80, 29}, kHeaderText));
  EXPECT_EQ(dib.Pixel(5, 40), RGB(1, 2, 3));  // nothing outside the list
}

TEST_F(ListViewTest, FormatPutsEachCellTextIntoItsTemplate) {
  CComBSTR abc(L"abc"), bracketed(L"[abc]"), none(L"");
  ASSERT_EQ(List(L"fmt")->AddItem(abc, 0, 0, none), S_OK);
  ASSERT_EQ(List(L"files")->AddItem(bracketed, 0, 0, none), S_OK);
  DibSurface formatted(640, 480), plain(640, 480);
  Paint(L"fmt", &formatted);
  Paint(L"files", &plain);
  // The same first column at the same x: "[%s]" of abc draws as [abc].
  bool same = true, drawn = false;
  for (int y = 0; y < 30; ++y) {
    for (int x = 10; x < 110; ++x) {
      if (formatted.Pixel(x, 271 + y) != plain.Pixel(x, 31 + y)) same = false;
      if (plain.Pixel(x, 31 + y) == 0x640000) drawn = true;
    }
  }
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(same);
}

TEST_F(ListViewTest, ClickSelectsAndRunsResponseWhileALinkRunsOnlyItsTarget) {
  CComQIPtr<IUIList> l = List(L"files");
  CComBSTR first(L"first"), link(L"(u OpenDetail)details(/u) more"), picked(L"Picked");
  ASSERT_EQ(l->AddItem(first, 0, 0, picked), S_OK);
  ASSERT_EQ(l->AddItem(link, 1, 0, picked), S_OK);
  UpdateWindow(Main());
  Click(60, 45);
  EXPECT_EQ(Log(), L"Picked");
  EXPECT_EQ(Call(L"Selected", {L"files"}), L"first");
  UpdateWindow(Main());
  Post(WM_MOUSEMOVE, 0, 17, 76);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  Click(17, 76);
  // The press on the link still selects row 1, but its response "Picked" is not logged, only the
  // link's target.
  EXPECT_EQ(Log(), L"Picked|OpenDetail");
  EXPECT_EQ(Call(L"Selected", {L"files"}), L"(u OpenDetail)details(/u) more");
  Click(100, 76);  // the row outside its link
  EXPECT_EQ(Log(), L"Picked|OpenDetail|Picked");

  // The arrow keys move the selection of the pressed row's list.
  SendMessageW(Main(), WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(Call(L"Selected", {L"files"}), L"first");
  SendMessageW(Main(), WM_KEYDOWN, VK_UP, 0);  // row 0: stays
  EXPECT_EQ(Call(L"Selected", {L"files"}), L"first");
  SendMessageW(Main(), WM_KEYDOWN, VK_DOWN, 0);
  SendMessageW(Main(), WM_KEYDOWN, VK_DOWN, 0);  // the last row: stays
  EXPECT_EQ(Call(L"Selected", {L"files"}), L"(u OpenDetail)details(/u) more");
}

TEST_F(ListViewTest, DownWithoutSelectionSelectsTheFirstRow) {
  Bind(L"files", 3);
  // The key goes straight to the list, as no click has come before to choose a list for the
  // window's keys. Up with nothing selected must not pick a row.
  MessagesOf(L"files")->OnKeyDown(VK_UP, 0);
  EXPECT_EQ(Call(L"Selected", {L"files"}), L"none");
  MessagesOf(L"files")->OnKeyDown(VK_DOWN, 0);
  EXPECT_EQ(Call(L"Selected", {L"files"}), L"v0");
}

TEST_F(ListViewTest, TallDataShowsTheScrollBarWhichScrollsByLinesPagesAndThumb) {
  EXPECT_EQ(ScrollBarOf(Main()), nullptr);
  Bind(L"files", 20);  // 600 pixels in a rows area of 200
  HWND bar = ScrollBarOf(Main());
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(IsWindowVisible(bar));
  // The property holds the bare interface pointer of the list that owns the bar, which tells the
  // bars of one window apart.
  EXPECT_EQ(GetPropW(bar, L"WndX"), static_cast<HANDLE>(ControlOf(L"files").p_));
  RECT r;
  GetWindowRect(bar, &r);
  // Two points make up the RECT, so this one call turns both corners from screen to client
  // coordinates.
  MapWindowPoints(HWND_DESKTOP, Main(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 380);
  EXPECT_EQ(r.right - r.left, 20);
  EXPECT_EQ(r.top, 31);
  EXPECT_EQ(r.bottom - r.top, 200);
  EXPECT_EQ(RectOf(ControlAt(L"files", 50, 45)).right, 380);  // rows left of the bar

  // Imitates what a scroll bar control sends its parent: the code in wParam and the bar's handle
  // in lParam.
  auto scroll = [&](WPARAM code) { SendMessageW(Main(), WM_VSCROLL, code, reinterpret_cast<LPARAM>(bar)); };
  scroll(SB_LINEDOWN);
  // A line is 5 pixels, so row 0 moves from 31 to 26. The page step below adds 600 / 200 = 3 for
  // an offset of 8, and one line up brings it back to 3.
  EXPECT_EQ(RowTop(L"files", 50, 40), 31 - 5 - 0 * 30);
  scroll(SB_PAGEDOWN);  // 600 / 200
  EXPECT_EQ(RowTop(L"files", 50, 40), 31 - 8);
  scroll(SB_LINEUP);
  EXPECT_EQ(RowTop(L"files", 50, 40), 31 - 3);
  // The message carries no position in the high word of wParam, so the list has to read it from
  // the bar, which must be set first. At offset 100 row 3 starts at 31 + 90 - 100 = 21 and covers
  // y 45.
  SetScrollPos(bar, SB_CTL, 100, TRUE);
  scroll(SB_THUMBTRACK);
  EXPECT_EQ(RowTop(L"files", 50, 45), 31 + 3 * 30 - 100);  // row 3 is at the top now
  EXPECT_NE(State(L"files").find(L"scrollPos=\"100\""), std::wstring::npos);

  // Another window's scroll bar is not the list's.
  HWND stranger = CreateWindowExW(0, L"ScrollBar", nullptr, WS_CHILD | SBS_VERT, 0, 0, 10, 10, Main(), nullptr,
                                  nullptr, nullptr);
  MessagesOf(L"files")->OnVScroll(SB_LINEDOWN, stranger);
  EXPECT_EQ(RowTop(L"files", 50, 45), 31 + 3 * 30 - 100);
  DestroyWindow(stranger);

  // The bar goes and comes back with the list.
  ControlOf(L"files")->SetVisibleDeep(FALSE);
  EXPECT_FALSE(IsWindowVisible(bar));
  ControlOf(L"files")->SetVisibleDeep(TRUE);
  EXPECT_TRUE(IsWindowVisible(bar));

  ASSERT_EQ(List(L"files")->RemoveAll(), S_OK);
  CComBSTR shortData(Rows(2).c_str());
  // Two rows need 60 of the 200 pixels. The bar must hide, the old offset of 100 must go, and the
  // rows get back the 20 pixels the bar took.
  ASSERT_EQ(List(L"files")->binddata(shortData), S_OK);
  EXPECT_FALSE(IsWindowVisible(bar));
  EXPECT_EQ(RowTop(L"files", 50, 45), 31);
  EXPECT_EQ(RectOf(ControlAt(L"files", 50, 45)).right, 400);
}

TEST_F(ListViewTest, PagingAListWhoseHeadersFillItMovesNothing) {
  // A page step is the data height divided by the height of the rows area, as in the 600 / 200
  // above. Here the divisor would be 0, so paging must leave the position at 0, while a line step
  // still adds its 5 pixels.
  Bind(L"full", 3);  // rows area 0 pixels high
  HWND bar = nullptr;
  // Passing the last hit back in walks through the window's scroll bars, and the property picks
  // the one that belongs to "full".
  for (HWND w = ScrollBarOf(Main()); w; w = FindWindowExW(Main(), w, L"ScrollBar", nullptr))
    if (GetPropW(w, L"WndX") == static_cast<HANDLE>(ControlOf(L"full").p_)) bar = w;
  ASSERT_NE(bar, nullptr);
  SendMessageW(Main(), WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(bar));
  EXPECT_NE(State(L"full").find(L"scrollPos=\"0\""), std::wstring::npos) << State(L"full");
  SendMessageW(Main(), WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar));
  EXPECT_NE(State(L"full").find(L"scrollPos=\"5\""), std::wstring::npos) << State(L"full");
}

TEST_F(ListViewTest, ExpandedRowsGrowByTheirImageAndPushTheRowsBelow) {
  Bind(L"tree", 3);
  UpdateWindow(Main());
  EXPECT_EQ(RectOf(ControlAt(L"tree", 440, 45)).bottom, 61);
  Click(440, 45);
  EXPECT_EQ(RectOf(ControlAt(L"tree", 440, 45)).bottom, 101);  // 30 + the 40-pixel image
  // Row 1 now covers 101 to 130, so y 110 hits it. Had the rows below not been pushed down, the
  // same point would hit row 2, whose top was 91.
  EXPECT_EQ(RowTop(L"tree", 440, 110), 101);
  EXPECT_EQ(Call(L"Selected", {L"tree"}), L"v0");
  // The second click on the same row folds it again, and the rows below move back up.
  Click(440, 45);
  EXPECT_EQ(RectOf(ControlAt(L"tree", 440, 45)).bottom, 61);
  EXPECT_EQ(RowTop(L"tree", 440, 70), 61);
}

TEST_F(ListViewTest, ColumnDragMovesTheEdgeAndStopsAtTheNeighboursMinimum) {
  Bind(L"files", 3);
  CComPtr<IUIControl> list = ControlOf(L"files");
  CComPtr<IUIControl> title, size;
  list->GetChild(0, &title);
  list->GetChild(1, &size);
  ASSERT_EQ(RectOf(title).right, 110);
  // The grip reaches into the column: 108 is 2 pixels left of the edge at 110.
  Post(WM_LBUTTONDOWN, MK_LBUTTON, 108, 20);
  Post(WM_MOUSEMOVE, MK_LBUTTON, 150, 20);
  // The edge takes the pointer's own x. Adding the 42 pixels moved since the press would give 152.
  EXPECT_EQ(RectOf(title).right, 150);
  EXPECT_EQ(RectOf(size).left, 151);
  DibSurface dib(640, 480);
  Paint(L"files", &dib);
  // The three rows end at y 121, so the tracking colour in this area can only come from the drag
  // line.
  EXPECT_TRUE(dib.Contains(RECT{150, 150, 152, 220}, kTracking));
  Post(WM_MOUSEMOVE, MK_LBUTTON, 205, 20);  // would leave "size" under its minimum
  // A move past the limit is dropped as a whole: the edge keeps its last good place at 150 and
  // doesn't go as far as the minimum would allow.
  EXPECT_EQ(RectOf(title).right, 150);
  Post(WM_LBUTTONUP, 0, 205, 20);
  Post(WM_MOUSEMOVE, 0, 170, 20);  // no drag any more
  EXPECT_EQ(RectOf(title).right, 150);
  // The cells follow their header.
  CComPtr<IUIControl> row = ControlAt(L"files", 60, 45);
  EXPECT_NE(row.p_, list.p_);
}

TEST_F(ListViewTest, LoneHeaderGripFollowsThePointer) {
  CComQIPtr<IUIMessage> lone = MessagesOf(L"lone");
  ASSERT_EQ(RectOf(ControlOf(L"lone")).right, 520);
  EXPECT_EQ(lone->OnMouseMove(0, 518, 260), 0);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEWE));
  EXPECT_EQ(lone->OnLButtonDown(0, 518, 260), 1);
  // The result is not the distance the edge moved: going from 520 to 530 gives 5, and going from
  // 530 to 515 below gives -5.
  EXPECT_EQ(lone->OnMouseMove(0, 530, 260), 5);
  EXPECT_EQ(RectOf(ControlOf(L"lone")).right, 530);
  EXPECT_EQ(lone->OnMouseMove(0, 510, 260), -5);
  EXPECT_EQ(RectOf(ControlOf(L"lone")).right, 515);
  EXPECT_EQ(lone->OnLButtonUp(0, 510, 260), 1);
  // After the button is up a move returns 0 and leaves the edge alone, even far from the grip.
  EXPECT_EQ(lone->OnMouseMove(0, 600, 260), 0);
  EXPECT_EQ(RectOf(ControlOf(L"lone")).right, 515);
}

TEST_F(ListViewTest, StateXmlKeepsSelectionAndScrollForTheNextBind) {
  Bind(L"files", 3);
  ASSERT_EQ(List(L"files")->SelectItem(2), S_OK);
  const std::wstring saved = State(L"files");
  EXPECT_NE(saved.find(L"selectIndex=\"2\""), std::wstring::npos) << saved;
  // Three rows need 90 of the 200 pixels, so nothing scrolls, and the position is saved as empty
  // text, not as 0.
  EXPECT_NE(saved.find(L"scrollPos=\"\""), std::wstring::npos) << saved;
  EXPECT_EQ(ControlOf(L"files")->SaveState(nullptr), E_FAIL);
  CComBSTR broken(L"<root");
  EXPECT_EQ(ControlOf(L"files")->LoadState(broken), E_FAIL);

  CComBSTR restored(L"<root><data selectIndex=\"3\" scrollPos=\"40\"/></root>");
  // The loaded state takes effect in the next bind, so it has to be loaded before the rows are
  // there.
  ASSERT_EQ(ControlOf(L"files")->LoadState(restored), S_OK);
  Bind(L"files", 20);
  EXPECT_EQ(RowTop(L"files", 50, 45), 31 + 30 - 40);  // row 1 covers y 45 after 40 pixels
  EXPECT_EQ(Call(L"Selected", {L"files"}), L"v3");
  CComBSTR plain(saved.c_str());
  // An empty scrollPos must bring the list back to the top, not keep the 40 pixels of the state
  // before it.
  ASSERT_EQ(ControlOf(L"files")->LoadState(plain), S_OK);
  Bind(L"files", 20);
  EXPECT_EQ(RowTop(L"files", 50, 45), 31);
}

TEST_F(ListViewTest, AListInAnotherDialogRepaintsThatDialog) {
  CComPtr<IUIBaseControl> other;
  CComBSTR id(L"Other");
  ASSERT_EQ(session_->Manager()->createcontrol(id, 2, &other), S_OK);
  CComQIPtr<IUIDialog>(other)->showwindow(SW_SHOW);
  session_->Pump();
  HWND otherHwnd = session_->Hwnd(L"Other");
  ASSERT_NE(otherHwnd, nullptr);
  CComQIPtr<IUIList> l = List(L"other", L"Other");
  ASSERT_TRUE(l);
  CComBSTR xml(Rows(3).c_str());
  ASSERT_EQ(l->bindxml(xml, 0), S_OK);
  // Both windows are painted up to date first, so an update region found afterwards must come from
  // SelectItem.
  UpdateWindow(otherHwnd);
  UpdateWindow(Main());
  ASSERT_EQ(l->SelectItem(1), S_OK);
  RECT dirty = {0, 0, 0, 0};
  EXPECT_TRUE(GetUpdateRect(otherHwnd, &dirty, FALSE));
  EXPECT_LE(dirty.top, 61);
  // GetUpdateRect returns zero for a window with nothing to repaint, so the main window must not
  // have been invalidated.
  EXPECT_FALSE(GetUpdateRect(Main(), &dirty, FALSE));
  // Its scroll bar is a child of that dialog.
  CComBSTR tall(Rows(12).c_str());
  ASSERT_EQ(l->bindxml(tall, 0), S_OK);
  EXPECT_NE(ScrollBarOf(otherHwnd), nullptr);
  EXPECT_EQ(ScrollBarOf(Main()), nullptr);
}

// A package without the row image: expanded rows keep their height.
class ListWithoutRowImage : public testing_support::ComTest {};

// Uses a session of its own because the theme differs. As a local it is destroyed before the
// fixture's TearDown runs.
TEST_F(ListWithoutRowImage, AnExpandedRowKeepsItsCollapsedHeight) {
  testing_support::ThemeSession session;
  ASSERT_EQ(session.Build(L"list_plain"), S_OK);
  ASSERT_EQ(session.Engine()->Active(SW_SHOW), S_OK);
  session.Pump();
  CComQIPtr<IUIList> tree(session.Control(L"MainDlg", L"tree"));
  ASSERT_TRUE(tree);
  CComBSTR xml(L"<rows><r title=\"a\"/><r title=\"b\"/></rows>");
  ASSERT_EQ(tree->bindxml(xml, 0), S_OK);
  HWND main = session.Hwnd(L"MainDlg");
  UpdateWindow(main);
  PostMessageW(main, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 35));
  PostMessageW(main, WM_LBUTTONUP, 0, MAKELPARAM(50, 35));
  session.Pump();
  UpdateWindow(main);
  CComPtr<IUIControl> list = session.ControlOf(L"MainDlg", L"tree");
  auto rowAt = [&](int y) {
    CComPtr<IUIControl> hit;
    POINT pt = {50, y};
    list->HitTest(&pt, &hit);
    RECT r = {-1, -1, -1, -1};
    // A hit on the list itself means there is no row at that point, and the rect stays at -1.
    if (hit && hit.p_ != list.p_) hit->GetRect(&r);
    return r;
  };
  CComBSTR selected;
  EXPECT_EQ(tree->get_selectedText(&selected), S_OK);  // the click reached the row
  EXPECT_EQ(std::wstring(selected ? static_cast<const wchar_t*>(selected) : L""), L"a");
  // The window's only child fills it: the rows start below the header band.
  EXPECT_EQ(rowAt(35).top, 21);
  // The clicked row is still 30 pixels high, from 21 to 51, and the next row follows directly.
  EXPECT_EQ(rowAt(35).bottom, 51);
  EXPECT_EQ(rowAt(60).top, 51);
}
