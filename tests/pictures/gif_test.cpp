// GIFs of the "pictures" theme playing in their window.
#include <windows.h>

#include "pictures_fixture.h"
#include "ui_message.h"

using atl::CComPtr;
using atl::CComQIPtr;

namespace {

// anim.gif: 4 x 4, frames red, green and blue for 100, 200 and 300 ms.
bool AllFrames(const std::set<COLORREF>& seen) { return seen.count(kRed) && seen.count(kGreen) && seen.count(kBlue); }
bool AnyFrame(const std::set<COLORREF>& seen) { return seen.count(kRed) || seen.count(kGreen) || seen.count(kBlue); }

// "gif" is at 200, 80.
const int kGifX = 201, kGifY = 81;

}  // namespace

TEST_F(PicturesTest, GifRunsItsOnloadAndPlaysItsFramesInTheWindow) {
  EXPECT_NE(Log().find(L"gif onload"), std::wstring::npos);
  EXPECT_TRUE(AllFrames(ColoursSeen(kGifX, kGifY, 1200)));
  ULONG type = 0;
  As<IUIBaseControl>(L"gif")->getType(&type);
  EXPECT_EQ(type, 21u);
}

TEST_F(PicturesTest, GifWithAStillImageDrawsNothing) {
  // "still" shows a red one-frame picture at 250, 80.
  EXPECT_FALSE(ColoursSeen(251, 81, 300).count(kRed));
  testing_support::DibSurface blank(400, 300, kBackground), dib(400, 300, kBackground);
  PaintInto(dib, {L"still"});
  EXPECT_TRUE(dib.SameAs(blank));
}

TEST_F(PicturesTest, StopPlayStopsAndDisablesStartPlayPlaysAgainStillDisabled) {
  CComQIPtr<IUIGif> gif = As<IUIGif>(L"gif");
  ASSERT_TRUE(AllFrames(ColoursSeen(kGifX, kGifY, 1200)));
  EXPECT_EQ(gif->StopPlay(), S_OK);
  LONG enabled = 1;
  As<IUIBaseControl>(L"gif")->get_enabled(&enabled);
  EXPECT_EQ(enabled, 0);
  Blacken(200, 80, 4);
  EXPECT_FALSE(AnyFrame(ColoursSeen(kGifX, kGifY, 500)));
  EXPECT_EQ(gif->StartPlay(), S_OK);
  EXPECT_TRUE(AllFrames(ColoursSeen(kGifX, kGifY, 1200)));
  As<IUIBaseControl>(L"gif")->get_enabled(&enabled);
  EXPECT_EQ(enabled, 0);
}

TEST_F(PicturesTest, AfterTheCloseNeitherStartPlayNorPaintsDrawAgain) {
  ASSERT_TRUE(AllFrames(ColoursSeen(kGifX, kGifY, 1200)));
  const int playing = ThreadCount();  // the GIF's animation thread among them
  CComQIPtr<IUIMessage> msg(ControlOf(L"gif"));
  msg->OnClose(0, 0);  // stops the image, then gives the device context back
  EXPECT_EQ(ThreadCountAfter(playing - 1, 1000), playing - 1);
  Blacken(200, 80, 4);
  EXPECT_FALSE(AnyFrame(ColoursSeen(kGifX, kGifY, 400)));
  EXPECT_EQ(As<IUIGif>(L"gif")->StartPlay(), S_OK);
  InvalidateRect(Main(), nullptr, TRUE);
  EXPECT_FALSE(AnyFrame(ColoursSeen(kGifX, kGifY, 600)));
  EXPECT_EQ(ThreadCount(), playing - 1);  // no thread draws into the released one
}

TEST_F(PicturesTest, ClosingAWindowWhileItsGifPlays) {
  CComPtr<IUIBaseControl> second;
  atl::CComBSTR id(L"Second");
  ASSERT_EQ(session_->Manager()->createcontrol(id, 2, &second), S_OK);
  HWND hwnd = session_->Hwnd(L"Second");
  ASSERT_NE(hwnd, nullptr);
  CComQIPtr<IUIDialog> dialog(second);
  dialog->showwindow(SW_SHOW);
  CComQIPtr<IUIGif> gif(session_->Control(L"Second", L"gif2"));
  ASSERT_TRUE(gif);
  // Frames show in the second window at the GIF's place.
  RECT place = {};
  ASSERT_EQ(session_->ControlOf(L"Second", L"gif2")->GetRect(&place), S_OK);
  std::set<COLORREF> seen;
  DWORD start = GetTickCount();
  while (GetTickCount() - start < 1200 && !AllFrames(seen)) {
    session_->Pump();
    HDC dc = GetDC(hwnd);
    seen.insert(GetPixel(dc, place.left + 1, place.top + 1));
    ReleaseDC(hwnd, dc);
    Sleep(5);
  }
  EXPECT_TRUE(AllFrames(seen));
  const int playing = ThreadCount();
  SendMessageW(hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(ThreadCountAfter(playing - 1, 1000), playing - 1);  // stopped with the close
  EXPECT_EQ(gif->StartPlay(), S_OK);  // nothing to draw into any more
  session_->PumpUntil(300, [] { return false; });
  EXPECT_EQ(ThreadCount(), playing - 1);
  EXPECT_EQ(gif->StopPlay(), S_OK);
}
