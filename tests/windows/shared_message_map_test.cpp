// Real windows under Xvfb: what the shared message map does with messages.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "test_window.h"

using namespace testing_support;
using atl::CComBSTR;
using atl::CComPtr;

namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    EventLog().clear();
    frame_ = NewTestFrame();
    frame_->SetAttribute(L"rect", L"0, 0, 300, 200");
    RECT where = {100, 100, 400, 300};
    hwnd_ = frame_->IUIBaseWindowImpl<CTestFrame>::Create(nullptr, L"test", WS_POPUP | WS_VISIBLE, 0, where, 0);
    ASSERT_NE(hwnd_, nullptr);
  }
  void TearDown() override {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    frame_->ReleaseTree();
    frame_->RemoveAll();
    frame_.Release();
    CoUninitialize();
  }

  ObjectPtr<CTestControl> AddControl(const wchar_t* id, const wchar_t* rect, bool register_ = true) {
    auto c = NewTestControl();
    c->SetAttribute(L"id", id);
    c->SetAttribute(L"rect", rect);
    frame_->AddChild(c);
    c->SetOwnerWindow(frame_);
    if (register_) frame_->AddControl(id, c);
    return c;
  }

  LRESULT Send(UINT msg, WPARAM w, LPARAM l) { return SendMessageW(hwnd_, msg, w, l); }

  ObjectPtr<CTestFrame> frame_;
  HWND hwnd_ = nullptr;
};

}  // namespace

TEST_F(WindowTest, MouseMovesReachTheControlUnderThePointerAndLeaveTheLastOne) {
  AddControl(L"a", L"10,10,50,50");
  AddControl(L"b", L"60,10,100,50");
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(70, 20));
  EXPECT_EQ(EventLog(), (std::vector<std::wstring>{L"move:a", L"move:a", L"leave:a", L"move:b"}));
  EXPECT_TRUE(frame_->Core().Tracking());
  Send(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(EventLog().back(), L"leave:b");
  EXPECT_FALSE(frame_->Core().Tracking());
  EXPECT_EQ(frame_->Core().Hovered(), nullptr);
}

TEST_F(WindowTest, PostedPressAndReleaseFocusTheControlThatTakesIt) {
  auto a = AddControl(L"a", L"10,10,50,50");
  a->buttonDownAnswer = TRUE;
  a->takesFocus = true;
  EventLog().clear();
  PostMessageW(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  PostMessageW(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(25, 25));
  PumpMessages();
  EXPECT_EQ(EventLog(), (std::vector<std::wstring>{L"down:a", L"focus:a:1", L"up:a"}));
  EXPECT_EQ(frame_->Core().Focused(), static_cast<IUIControl*>(a));
  // A second press on the focused control does not focus it again.
  EventLog().clear();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  EXPECT_EQ(EventLog(), std::vector<std::wstring>{L"down:a"});
}

TEST_F(WindowTest, KeysGoToTheFocusedControlAndTabWrapsThroughTabStops) {
  auto a = AddControl(L"a", L"10,10,50,50");
  auto b = AddControl(L"b", L"60,10,100,50");
  auto plain = AddControl(L"plain", L"110,10,150,50");  // takes no focus: no tab stop
  auto c = AddControl(L"c", L"160,10,200,50");
  for (auto* x : {a.p_, b.p_, c.p_}) {
    x->takesFocus = true;
    x->buttonDownAnswer = TRUE;
  }
  // Registration order decides the tab order; register again now that they take focus.
  frame_->RemoveAll();
  for (auto* x : {a.p_, b.p_, plain.p_, c.p_}) {
    CComBSTR id;
    x->GetAttribute(L"id", &id);
    frame_->AddControl(id, x);
  }
  Send(WM_KEYDOWN, VK_TAB, 0);  // nothing focused: nothing moves
  EXPECT_EQ(frame_->Core().Focused(), nullptr);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(170, 20));  // focus c
  EventLog().clear();
  Send(WM_KEYDOWN, 'Q', 0);
  Send(WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(frame_->Core().Focused(), static_cast<IUIControl*>(a));
  Send(WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(frame_->Core().Focused(), static_cast<IUIControl*>(b));
  EXPECT_EQ(EventLog(), (std::vector<std::wstring>{L"key:c:81", L"focus:c:0", L"focus:a:1", L"focus:a:0",
                                                   L"focus:b:1"}));
}

TEST_F(WindowTest, TimersReachTheControlThatAskedForThemFromIdZero) {
  auto a = AddControl(L"a", L"10,10,50,50");
  auto b = AddControl(L"b", L"60,10,100,50");
  frame_->SetControlTimer(a, 5, 10000);
  frame_->SetControlTimer(a, 5, 20000);  // the same pair keeps its window timer
  frame_->SetControlTimer(b, 5, 10000);
  Send(WM_TIMER, 0, 0);
  Send(WM_TIMER, 1, 0);
  Send(WM_TIMER, 2, 0);  // never handed out
  EXPECT_EQ(EventLog(), (std::vector<std::wstring>{L"timer:a:5", L"timer:b:5"}));
  EXPECT_EQ(frame_->KillControlTimer(a, 5), S_OK);
  EXPECT_EQ(frame_->KillControlTimer(a, 6), S_FALSE);
}

TEST_F(WindowTest, TheIdMapKeepsTheFirstOfTwoEqualIds) {
  auto first = AddControl(L"same", L"10,10,50,50");
  auto second = AddControl(L"same", L"60,10,100,50");
  CComPtr<IUIControl> found;
  EXPECT_EQ(frame_->GetControl(L"same", &found), S_OK);
  EXPECT_EQ(found.p_, static_cast<IUIControl*>(first));
  found.Release();
  EXPECT_EQ(frame_->GetControl(L"SAME", &found), S_FALSE);
  CComPtr<IUIBaseControl> child;
  CComBSTR same(L"same"), none(L"none");
  EXPECT_EQ(frame_->WindowChild(same, &child), S_OK);
  child.Release();
  EXPECT_EQ(frame_->WindowChild(none, &child), S_FALSE);
  frame_->RemoveControl(L"same");
  EXPECT_EQ(frame_->GetControl(L"same", &found), S_FALSE);
  EXPECT_EQ(frame_->WindowChild(same, &child), S_OK);  // still a direct child by its "id"
}

TEST_F(WindowTest, ScrollBarsNameTheirControlAndTheCursorIsTestedInClientCoordinates) {
  auto owner = AddControl(L"list", L"10,10,50,150");
  auto under = AddControl(L"under", L"200,100,260,160");
  HWND bar = CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | SBS_VERT, 0, 0, 10, 100, hwnd_, nullptr, nullptr,
                             nullptr);
  ASSERT_NE(bar, nullptr);
  SetPropW(bar, L"WndX", static_cast<IUIControl*>(owner));
  POINT client = {230, 130};
  ClientToScreen(hwnd_, &client);
  SetCursorPos(client.x, client.y);
  Send(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(EventLog(), (std::vector<std::wstring>{L"vscroll:list:1", L"vscroll:under:1"}));
  RemovePropW(bar, L"WndX");
  DestroyWindow(bar);
}

TEST_F(WindowTest, HoverShowsTheTooltipOfTheHoveredControl) {
  auto plain = AddControl(L"plain", L"10,10,50,50");
  auto tipped = AddControl(L"tipped", L"60,10,100,50");
  tipped->SetAttribute(L"tooltip", L"Press me");
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
  Send(WM_MOUSEHOVER, 0, 0);
  EXPECT_EQ(frame_->Core().Tooltip(), nullptr);  // no "tooltip": nothing shown
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(70, 20));
  Send(WM_MOUSEHOVER, 0, 0);
  HWND tip = frame_->Core().Tooltip();
  ASSERT_NE(tip, nullptr);
  wchar_t cls[64];
  GetClassNameW(tip, cls, 64);
  EXPECT_STREQ(cls, L"tooltips_class32");
  wchar_t text[64] = L"";
  TOOLINFOW ti = {};
  ti.cbSize = 48;
  ti.hwnd = hwnd_;
  ti.uId = reinterpret_cast<UINT_PTR>(hwnd_);
  ti.lpszText = text;
  SendMessageW(tip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&ti));
  EXPECT_STREQ(text, L"Press me");
}

TEST_F(WindowTest, FixedAnswersOfTheSharedMap) {
  EXPECT_EQ(Send(WM_ERASEBKGND, 0, 0), 1);
  EXPECT_EQ(Send(WM_NCHITTEST, 0, 0), HTCLIENT);
  EXPECT_EQ(Send(WM_NCLBUTTONDOWN, HTCAPTION, 0), 1);
  EXPECT_EQ(Send(WM_CLOSE, 0, 0), 0);
  EXPECT_TRUE(IsWindow(hwnd_));  // closing is left to the window classes
}

TEST_F(WindowTest, TheFinalMessageComesOnceAfterTheWindowIsGone) {
  DestroyWindow(hwnd_);
  EXPECT_EQ(frame_->finalMessages, 1);
  EXPECT_EQ(static_cast<IUIWindow*>(frame_)->GetHWND(), nullptr);
}
