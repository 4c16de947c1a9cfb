// Buttons, image buttons and groups of the "road" theme under real windows.
#include <windows.h>

#include "dib_surface.h"
#include "road_fixture.h"
#include "ui_message.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;
using testing_support::DibSurface;

namespace {

// The colours of the strip's five frames.
const COLORREF kFrames[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 255, 255)};

class ButtonsTest : public RoadTest {
 protected:
  // The frame an image button draws: painted into a DIB, read at its centre.
  int FrameOf(const wchar_t* id) {
    CComQIPtr<IUIMessage> msg(ControlOf(id));
    if (!msg) return -2;
    RECT r = {0, 0, 0, 0};
    ControlOf(id)->GetRect(&r);
    DibSurface dib(400, 300, RGB(1, 2, 3));
    msg->OnPaint(dib.dc(), &r);
    COLORREF c = dib.Pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    for (int i = 0; i < 5; ++i)
      if (c == kFrames[i]) return i;
    return -1;
  }
};

}  // namespace

TEST_F(ButtonsTest, ImageButtonFramesFollowHoverPressAndDisabledState) {
  EXPECT_EQ(FrameOf(L"strip"), 0);
  CComQIPtr<IUIMessage> strip(ControlOf(L"strip"));
  strip->OnMouseMove(0, 30, 60);  // inside, not held: hover
  EXPECT_EQ(FrameOf(L"strip"), 1);
  strip->OnLButtonDown(0, 30, 60);  // held and inside: pressed
  EXPECT_EQ(FrameOf(L"strip"), 2);
  strip->OnMouseMove(0, 300, 200);  // held but outside: the pushed look goes
  EXPECT_EQ(FrameOf(L"strip"), 1);
  strip->OnLButtonUp(0, 300, 200);
  strip->OnMouseLeave(0, 0);
  EXPECT_EQ(FrameOf(L"strip"), 0);

  // "enable" FALSE in the theme: disabled, presses and moves ignored.
  EXPECT_EQ(FrameOf(L"off"), 3);
  CComQIPtr<IUIMessage> off(ControlOf(L"off"));
  off->OnMouseMove(0, 30, 90);
  off->OnLButtonDown(0, 30, 90);
  EXPECT_EQ(FrameOf(L"off"), 3);
  CComQIPtr<IUIBaseControl> offBase(ControlOf(L"off"));
  offBase->put_enabled(1);  // clears only the disabled bit
  EXPECT_EQ(FrameOf(L"off"), 0);
  offBase->put_enabled(0);
  EXPECT_EQ(FrameOf(L"off"), 3);

  // A state count of 1: the whole image is frame 0, whatever the state.
  CComQIPtr<IUIMessage> one(ControlOf(L"one"));
  RECT r = {60, 80, 100, 100};
  DibSurface before(400, 300), after(400, 300);
  one->OnPaint(before.dc(), &r);
  EXPECT_EQ(before.Pixel(61, 90), kFrames[0]);
  EXPECT_EQ(before.Pixel(98, 90), kFrames[4]);
  one->OnMouseMove(0, 80, 90);
  one->OnLButtonDown(0, 80, 90);
  one->OnPaint(after.dc(), &r);
  EXPECT_TRUE(after.SameAs(before));
}

TEST_F(ButtonsTest, ChangeStateDrawsTheFifthFrameAndReachesTemplateCopiesOnce) {
  CComQIPtr<IUIImageButton> strip(session_->Control(L"MainDlg", L"strip"));
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->changeState(0x100), S_OK);
  EXPECT_EQ(FrameOf(L"strip"), 4);

  // A copy made from the strip, in the same window.
  CLSID clsid = {};
  ASSERT_EQ(CLSIDFromProgID(L"Vireo.UIImageButton", &clsid), S_OK);
  CComPtr<IUIControl> copy;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IUIControl), reinterpret_cast<void**>(&copy)),
            S_OK);
  ASSERT_EQ(copy->CopyFromTemplate(ControlOf(L"strip"), TRUE), S_OK);
  copy->SetAttribute(L"rect", L"10, 50, 50, 70");  // neither "rect" nor the state count is copied
  copy->SetAttribute(L"statecount", L"5");
  CComQIPtr<IUIMessage> copyMsg(copy);
  auto copyFrame = [&] {
    DibSurface dib(400, 300, RGB(1, 2, 3));
    copyMsg->OnPaint(dib.dc(), nullptr);
    COLORREF c = dib.Pixel(30, 60);
    for (int i = 0; i < 5; ++i)
      if (c == kFrames[i]) return i;
    return -1;
  };
  EXPECT_EQ(copyFrame(), 0);
  strip->changeState(0x100);
  EXPECT_EQ(copyFrame(), 4);  // the copy followed its template
  strip->changeState(0);
  EXPECT_EQ(FrameOf(L"strip"), 0);
  EXPECT_EQ(copyFrame(), 4);  // ... once: the list of copies is emptied
}

TEST_F(ButtonsTest, EachGroupIsMadeOnceAsAChildOfTheWindow) {
  CComQIPtr<IUIControl> main(session_->Window(L"MainDlg"));
  // Each group is made once, as a child of the window, under its name.
  CComPtr<IUIControl> g, h;
  ASSERT_EQ(main->FindChild(L"g", &g), S_OK);
  ASSERT_EQ(main->FindChild(L"h", &h), S_OK);
  EXPECT_EQ(g->GetChildCount(), 3u);
  EXPECT_EQ(h->GetChildCount(), 2u);
  int groups = 0;
  for (UINT i = 0; i < main->GetChildCount(); ++i) {
    CComPtr<IUIControl> child;
    main->GetChild(i, &child);
    CComBSTR id;
    child->GetAttribute(L"id", &id);
    if (id && (wcscmp(id, L"g") == 0 || wcscmp(id, L"h") == 0)) ++groups;
  }
  EXPECT_EQ(groups, 2);

  // A click on a lever runs its script; one without "onclick" runs none.
  Click(80, 60);  // a
  EXPECT_EQ(Log(), L"a");
  Click(130, 60);  // b
  EXPECT_EQ(Log(), L"a|b");
  Click(180, 60);  // c: no onclick, selected all the same
  EXPECT_EQ(Log(), L"a|b");
  Click(230, 60);  // d of the other group
  Click(280, 60);  // e
  EXPECT_EQ(Log(), L"a|b");
}

TEST_F(ButtonsTest, GroupSelectLeavesExactlyTheNamedMemberPressed) {
  // The members draw the strip, so that their state shows in pixels.
  for (const wchar_t* id : {L"a", L"b", L"c"}) {
    ControlOf(id)->SetAttribute(L"image", L"strip.png");
    ControlOf(id)->SetAttribute(L"statecount", L"5");
  }
  auto frames = [&] {
    return std::to_wstring(FrameOf(L"a")) + std::to_wstring(FrameOf(L"b")) + std::to_wstring(FrameOf(L"c"));
  };
  EXPECT_EQ(frames(), L"000");
  Click(130, 60);  // b
  EXPECT_EQ(frames(), L"020");
  Click(80, 60);  // a
  EXPECT_EQ(frames(), L"200");
  Click(180, 60);  // c
  EXPECT_EQ(frames(), L"002");
  CComPtr<IUIControl> g;
  CComQIPtr<IUIControl> main(session_->Window(L"MainDlg"));
  main->FindChild(L"g", &g);
  CComQIPtr<IUIGroup> group(g);
  ASSERT_TRUE(group);
  CComBSTR none(L"nobody");
  group->select(none);
  EXPECT_EQ(frames(), L"000");
}

TEST_F(ButtonsTest, PushButtonIsATabStopAndDrawsItsPushedLook) {
  CComQIPtr<IUIControl> ok(ControlOf(L"ok"));
  CComQIPtr<IUIMessage> okMsg(ok);
  RECT r = {10, 10, 90, 34};
  DibSurface normal(400, 300), focused(400, 300);
  okMsg->OnPaint(normal.dc(), &r);
  EXPECT_EQ(ok->SetFocused(TRUE), S_OK);
  okMsg->OnPaint(focused.dc(), &r);
  EXPECT_FALSE(focused.SameAs(normal));
  ok->SetFocused(FALSE);
  CComQIPtr<IUIControl> strip(ControlOf(L"strip"));
  EXPECT_EQ(strip->SetFocused(TRUE), E_NOTIMPL);  // image buttons are no tab stops
  // Tab from the focused button moves to the next button of the window.
  Click(20, 20);
  SendMessageW(Main(), WM_KEYDOWN, VK_TAB, 0);
  SendMessageW(Main(), WM_KEYDOWN, VK_TAB, 0);
  Click(20, 20);
  EXPECT_EQ(Log(), L"ok|ok");
}

TEST_F(ButtonsTest, CreatecontrolBuildsADialogWhoseButtonsShareTheStartWindowsScripts) {
  CComPtr<IUIBaseControl> second;
  CComBSTR id(L"Second"), extra(L"extra.xml");
  ASSERT_EQ(session_->Manager()->createcontrol(id, 2, &second), S_OK);
  HWND hwnd = session_->Hwnd(L"Second");
  ASSERT_NE(hwnd, nullptr);
  CComQIPtr<IUIDialog> dialog(second);
  dialog->showwindow(SW_SHOW);
  PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 15));
  PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(20, 15));
  session_->Pump();
  EXPECT_EQ(Log(), L"s1");

  CComPtr<IUIBaseControl> sub;
  EXPECT_EQ(session_->Manager()->createcontrol(extra, 1, &sub), S_OK);
  EXPECT_NE(session_->Hwnd(L"Extra"), nullptr);
  EXPECT_EQ(session_->Manager()->createcontrol(id, 3, &sub), E_FAIL);
  CComBSTR quoted(L"Second' or @id='MainDlg");
  EXPECT_EQ(session_->Manager()->createcontrol(quoted, 2, &sub), E_INVALIDARG);
}
