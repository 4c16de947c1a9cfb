// Trees built from theme XML, and themes that are not sound.
#include <windows.h>

#include "attribute_text.h"
#include "com_test.h"
#include "theme_session.h"
#include "ui_control.h"
#include "ui_window.h"

using namespace testing_support;
using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;

namespace {

class ThemeTreeTest : public ComTest {
 protected:
};

}  // namespace

TEST_F(ThemeTreeTest, ChildrenInDocumentOrderRegisteredByIdAndOwnedByTheirWindow) {
  ThemeSession s;
  ASSERT_EQ(s.Build(L"tree"), S_OK);  // the last child is a control
  CComQIPtr<IUIControl> main(s.Window(L"MainDlg"));
  ASSERT_TRUE(main);
  std::wstring order;
  for (UINT i = 0; i < main->GetChildCount(); ++i) {
    CComPtr<IUIControl> child;
    main->GetChild(i, &child);
    order += AttributeText(child, L"id") + L";";
  }
  // The comment makes nothing; the element without any attribute is built.
  EXPECT_EQ(order, L"b1;b2;b3;<none>;<none>;last;");
  CComQIPtr<IUIWindow> window(main);
  for (const wchar_t* id : {L"b1", L"b2", L"b3", L"last"}) {
    CComPtr<IUIControl> c = s.ControlOf(L"MainDlg", id);
    ASSERT_TRUE(c) << id;
    CComPtr<IUIWindow> owner;
    c->GetOwnerWindow(&owner);
    EXPECT_EQ(owner.p_, window.p_) << id;
  }
  // Attributes but no id: attached, but neither registered nor given children.
  CComPtr<IUIControl> noId, noAttributes;
  main->GetChild(3, &noId);
  main->GetChild(4, &noAttributes);
  EXPECT_EQ(noId->GetChildCount(), 0u);
  EXPECT_FALSE(s.ControlOf(L"MainDlg", L"inner"));
  // No attribute at all: built completely; its child is registered.
  EXPECT_EQ(noAttributes->GetChildCount(), 1u);
  EXPECT_TRUE(s.ControlOf(L"MainDlg", L"inner2"));
  // A button named as the message handler handles nothing.
  EXPECT_EQ(SendMessageW(s.Hwnd(L"MainDlg"), 0x1401, 0, 0), 0);
}

TEST_F(ThemeTreeTest, GetcontrolMakesADialogOnceWithItsWindowAtItsRect) {
  ThemeSession s;
  ASSERT_EQ(s.Build(L"road"), S_OK);
  CComBSTR id(L"Second");
  CComPtr<IUIBaseControl> first, second;
  ASSERT_EQ(s.Manager()->getcontrol(id, 2, &first), S_OK);
  HWND hwnd = s.Hwnd(L"Second");
  ASSERT_NE(hwnd, nullptr);
  // A dialog makes its window, hidden, when it is built: getcontrol finds it.
  EXPECT_FALSE(IsWindowVisible(hwnd));
  RECT r;
  GetClientRect(hwnd, &r);
  EXPECT_EQ(r.right, 200);
  EXPECT_EQ(r.bottom, 100);
  ASSERT_EQ(s.Manager()->getcontrol(id, 2, &second), S_OK);
  EXPECT_EQ(first.p_, second.p_);
  EXPECT_EQ(s.Hwnd(L"Second"), hwnd);
  CComPtr<IUIBaseControl> none;
  EXPECT_EQ(s.Manager()->getcontrol(nullptr, 2, &none), E_INVALIDARG);
}

TEST_F(ThemeTreeTest, ThemesThatAreNotSoundFailAndTheEngineBuildsTheNextOne) {
  ThemeSession s;
  // An unknown last element: the tree is there, the build reports the failure.
  EXPECT_EQ(s.Build(L"unknown_last"), E_FAIL);
  EXPECT_NE(s.Hwnd(L"MainDlg"), nullptr);
  EXPECT_TRUE(s.ControlOf(L"MainDlg", L"kept"));
  EXPECT_EQ(SendMessageW(s.Hwnd(L"MainDlg"), 0x1400, 0, 0), 0);  // "msghandle" names a button
  EXPECT_EQ(s.Engine()->CheckState(), E_FAIL);
  // A start dialog that the theme lacks.
  EXPECT_EQ(s.Build(L"no_start"), E_FAIL);
  HWND none = nullptr;
  EXPECT_EQ(s.Engine()->GetMainWindow(&none), E_FAIL);
  EXPECT_EQ(s.Engine()->CheckState(), E_FAIL);
  // The same engine builds a sound theme next.
  EXPECT_EQ(s.Build(L"road"), S_OK);
  EXPECT_EQ(s.Engine()->GetMainWindow(&none), S_OK);
  EXPECT_NE(none, nullptr);
}

TEST_F(ThemeTreeTest, ScriptErrorsAreDroppedAndTheWindowKeepsWorking) {
  ThemeSession s;
  // The first script file has a syntax error; the second is sound.
  ASSERT_EQ(s.Build(L"script_error"), S_OK);
  ASSERT_EQ(s.Engine()->Active(SW_SHOW), S_OK);
  s.Pump();
  HWND main = s.Hwnd(L"MainDlg");
  auto click = [&](int x) {
    PostMessageW(main, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 20));
    PostMessageW(main, WM_LBUTTONUP, 0, MAKELPARAM(x, 20));
    s.Pump();
  };
  click(20);
  EXPECT_EQ(s.Data(s.Window(L"MainDlg")), L"clicked");
  click(120);  // a runtime error
  click(20);
  EXPECT_EQ(s.Data(s.Window(L"MainDlg")), L"clickedclicked");
  EXPECT_TRUE(IsWindow(main));
}
