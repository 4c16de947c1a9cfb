// The search edit of the "inputs" theme: its edit and image button, the
// attributes each of them gets, focus and drawing.
#include <windows.h>

#include "inputs_fixture.h"
#include "ui_message.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;
using testing_support::DibSurface;

namespace {

class SearchEditTest : public InputsTest {
 protected:
  // Index 0 is the edit and index 1 the button.
  CComPtr<IUIControl> Part(UINT index) {
    CComPtr<IUIControl> part;
    ControlOf(L"search")->GetChild(index, &part);
    return part;
  }
  static std::wstring Attribute(IUIControl* c, const wchar_t* name) {
    CComBSTR v;
    // A failed call, a missing attribute and a null value all give "(none)", so tests can compare
    // plain text.
    if (!c || c->GetAttribute(name, &v) != S_OK || !v) return L"(none)";
    return std::wstring(v);
  }
};

}  // namespace

TEST_F(SearchEditTest, TheButtonTakesTheRightSquareImageAndOnclickTheEditTheRest) {
  CComPtr<IUIControl> search = ControlOf(L"search");
  ASSERT_TRUE(search);
  ASSERT_EQ(search->GetChildCount(), 2u);
  CComPtr<IUIControl> edit = Part(0), button = Part(1);
  EXPECT_TRUE(CComQIPtr<IUIEdit>(edit));
  EXPECT_TRUE(CComQIPtr<IUIImageButton>(button));
  ULONG type = 0;
  EXPECT_EQ(session_->Control(L"MainDlg", L"search")->getType(&type), S_OK);
  EXPECT_EQ(type, static_cast<ULONG>(-1));  // none of its own
  // The button is as wide as the control is high: 114 - 90 = 24, so it starts at 210 - 24 = 186,
  // where the edit ends.
  EXPECT_EQ(Attribute(button, L"rect"), L"186, 90, 210, 114");
  EXPECT_EQ(Attribute(edit, L"rect"), L"10, 90, 186, 114");
  // Each attribute must reach the right part only. A click script on the edit as well would run
  // when the user just wants to type.
  EXPECT_EQ(Attribute(button, L"onclick"), L"Log('search')");
  EXPECT_EQ(Attribute(edit, L"onclick"), L"(none)");
  EXPECT_EQ(Attribute(search, L"onclick"), L"(none)");
  EXPECT_EQ(Attribute(button, L"image"), L"strip.png");
  EXPECT_EQ(Attribute(edit, L"image"), L"(none)");
  EXPECT_EQ(Attribute(edit, L"text"), L"find");
  EXPECT_EQ(Attribute(search, L"text"), L"find");
  EXPECT_EQ(Attribute(button, L"text"), L"(none)");

  // A new rectangle lays out both parts again: the height is still 24, so the border moves to 200
  // - 24 = 176.
  EXPECT_EQ(search->SetAttribute(L"rect", L"0, 0, 200, 24"), S_OK);
  EXPECT_EQ(Attribute(button, L"rect"), L"176, 0, 200, 24");
  EXPECT_EQ(Attribute(edit, L"rect"), L"0, 0, 176, 24");
  EXPECT_EQ(search->SetAttribute(nullptr, L"x"), E_INVALIDARG);
  EXPECT_EQ(search->SetAttribute(L"x", nullptr), E_INVALIDARG);
}

TEST_F(SearchEditTest, AClickOnTheButtonRunsOnclickAndAPressOnTheEditOpensItsWindow) {
  // The middle of the button's square, 186 to 210 by 90 to 114.
  Click(198, 102);
  EXPECT_EQ(Log(), L"search");
  Click(100, 102);
  HWND edit = GetWindow(Main(), GW_CHILD);
  ASSERT_NE(edit, nullptr);
  wchar_t text[32] = {};
  GetWindowTextW(edit, text, 32);
  EXPECT_STREQ(text, L"find");
  RECT r;
  GetWindowRect(edit, &r);
  MapWindowPoints(HWND_DESKTOP, Main(), reinterpret_cast<POINT*>(&r), 2);
  // The window lies one pixel inside the edit part, whose sides are 10 and 186.
  EXPECT_EQ(r.left, 11);
  EXPECT_EQ(r.right, 185);
  // The log has no second entry, so the press on the edit did not run the script.
  EXPECT_EQ(Log(), L"search");
}

TEST_F(SearchEditTest, TabbingOntoTheSearchEditFocusesItsEdit) {
  Click(80, 62);  // the edit
  // The key is sent to the main window, which moves the focus between controls. The search edit
  // passes it on to its inner edit.
  SendMessageW(Main(), WM_KEYDOWN, VK_TAB, 0);
  EXPECT_TRUE(ControlOf(L"edit")->IsUnfocused());
  EXPECT_FALSE(Part(0)->IsUnfocused());
  SendMessageW(Main(), WM_KEYDOWN, VK_TAB, 0);  // on to the next stop
  EXPECT_TRUE(Part(0)->IsUnfocused());
}

TEST_F(SearchEditTest, PaintsADottedFrameAroundTheEditAndTheButton) {
  DibSurface dib(400, 300, RGB(1, 2, 3));
  PaintControl(L"search", dib);
  EXPECT_TRUE(dib.Contains(RECT{10, 90, 210, 91}, Color(38)));  // the dotted frame
  EXPECT_EQ(dib.Pixel(100, 95), Color(61));                     // the edit's fill
  // The button paints its image inside the search edit's own painting, so one OnPaint call draws
  // both parts.
  EXPECT_EQ(dib.Pixel(198, 102), RGB(255, 0, 0));               // the button's first frame
  EXPECT_EQ(dib.Pixel(211, 102), RGB(1, 2, 3));
}
