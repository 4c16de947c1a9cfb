// The combo box of the "inputs" theme: its list filled by script, drawing,
// the drop-down window, keys and state XML.
#include <windows.h>

#include "inputs_fixture.h"
#include "ui_message.h"
#include "ui_theme_factory.h"

using atl::CComBSTR;
using atl::CComPtr;
using atl::CComQIPtr;
using testing_support::DibSurface;

namespace {

const RECT kCombo = {10, 10, 150, 30};

class ComboBoxTest : public InputsTest {
 protected:
  CComQIPtr<IUIComboBox> Combo() { return CComQIPtr<IUIComboBox>(ControlOf(L"combo")); }
  std::wstring Selected() { return Eval(L"MainDlg.child('combo').select"); }
  static HWND Dropdown() { return FindWindowW(L"VireoDropdownWnd", L"DropWnd"); }
  // A press on the combo box; the drop-down it opened.
  HWND Open() {
    Click(50, 20);
    return Dropdown();
  }
  // Whether the combo box's text area shows text in colour 10.
  bool ShowsText() {
    DibSurface dib(400, 300, RGB(1, 2, 3));
    PaintControl(L"combo", dib);
    return dib.Contains(RECT{kCombo.left + 1, kCombo.top + 1, kCombo.right - 21, kCombo.bottom - 1}, Color(10));
  }
};

}  // namespace

TEST_F(ComboBoxTest, ScriptsFillQueryAndEmptyTheList) {
  CComPtr<IUIControl> combo = ControlOf(L"combo");
  ASSERT_TRUE(combo);
  EXPECT_EQ(combo->GetChildCount(), 3u);  // filled by its onload script
  EXPECT_EQ(Selected(), L"");
  EXPECT_EQ(Eval(L"MainDlg.child('combo').data"), L"error 80004005");  // nothing selected

  // The same data twice adds one item; the same text with other data a second.
  EXPECT_EQ(Run(L"MainDlg.child('combo').AddItem('Uno', '1')"), S_OK);
  EXPECT_EQ(combo->GetChildCount(), 3u);
  EXPECT_EQ(Run(L"MainDlg.child('combo').AddItem('One', '4')"), S_OK);
  EXPECT_EQ(combo->GetChildCount(), 4u);

  struct Case {
    const wchar_t* expression;
    const wchar_t* answer;
  } cases[] = {
      {L"MainDlg.child('combo').SelectItem(1), MainDlg.child('combo').select", L"Two"},
      {L"MainDlg.child('combo').data", L"2"},
      {L"MainDlg.child('combo').SelectItem(4)", L"error 80070057"},
      {L"MainDlg.child('combo').SelectItem(-1)", L"error 80070057"},
      {L"MainDlg.child('combo').select", L"Two"},
      {L"MainDlg.child('combo').SetItemData('two', 1), MainDlg.child('combo').data", L"two"},
      {L"MainDlg.child('combo').SetItemData('x', 4)", L"error 80070057"},
      {L"MainDlg.child('combo').SetItemData('x', -1)", L"error 80070057"},
      {L"MainDlg.child('combo').RemoveItem('nothing')", L"error 80004005"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.expression), c.answer) << c.expression;

  CComQIPtr<IUIComboBox> box(combo);
  ULONG type = 0;
  EXPECT_EQ(box->getType(&type), S_OK);
  EXPECT_EQ(type, 10u);
  CComBSTR four(L"4"), text(L"t");
  EXPECT_EQ(box->RemoveItem(four), S_FALSE);  // removed
  EXPECT_EQ(combo->GetChildCount(), 3u);
  EXPECT_EQ(box->RemoveItem(four), E_FAIL);
  // Null data and null outs.
  EXPECT_EQ(box->AddItem(text, nullptr), E_FAIL);
  EXPECT_EQ(box->SetItemData(nullptr, 0), E_FAIL);
  EXPECT_EQ(box->RemoveItem(nullptr), E_FAIL);
  EXPECT_EQ(box->get_select(nullptr), E_INVALIDARG);
  EXPECT_EQ(box->get_data(nullptr), E_INVALIDARG);
  EXPECT_EQ(combo->SaveState(nullptr), E_FAIL);
  EXPECT_EQ(combo->HitTest(nullptr, nullptr), E_INVALIDARG);
  CComQIPtr<IUIComboItem> item(CComPtr<IUIControl>([&] {
    CComPtr<IUIControl> c;
    combo->GetChild(0, &c);
    return c;
  }()));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->GetData(nullptr), E_INVALIDARG);
  EXPECT_EQ(item->GetIndex(nullptr), E_INVALIDARG);
}

TEST_F(ComboBoxTest, RemovingTheSelectedItemLeavesNoSelectionAndNoText) {
  EXPECT_FALSE(ShowsText());
  ASSERT_EQ(Run(L"MainDlg.child('combo').SelectItem(0)"), S_OK);
  EXPECT_TRUE(ShowsText());
  ASSERT_EQ(Run(L"MainDlg.child('combo').RemoveItem('1')"), S_OK);
  EXPECT_EQ(Selected(), L"");
  EXPECT_EQ(Eval(L"MainDlg.child('combo').data"), L"error 80004005");
  EXPECT_FALSE(ShowsText());
}

TEST_F(ComboBoxTest, PaintsItsFrameTextAndArrowStripAndTheDottedFrameOnlyWhileFocused) {
  ASSERT_EQ(Run(L"MainDlg.child('combo').SelectItem(2)"), S_OK);
  DibSurface dib(400, 300, RGB(1, 2, 3));
  PaintControl(L"combo", dib);
  for (int y = kCombo.top; y < kCombo.bottom; ++y) EXPECT_EQ(dib.Pixel(kCombo.left, y), Color(46)) << y;
  for (int x = kCombo.left; x < kCombo.right; ++x) EXPECT_EQ(dib.Pixel(x, kCombo.top), Color(46)) << x;
  EXPECT_TRUE(dib.Contains(RECT{11, 11, 129, 29}, Color(10)));           // the selected text
  EXPECT_EQ(dib.Pixel(130, 20), Color(35));                              // the strip's light edge
  EXPECT_TRUE(dib.Contains(RECT{131, 11, 149, 29}, RGB(0x37, 0x56, 0xb0)));  // its arrow
  EXPECT_FALSE(dib.Contains(RECT{10, 10, 150, 11}, Color(38)));

  // A press focuses the combo box: the dotted frame replaces the plain one.
  HWND drop = Open();
  ASSERT_NE(drop, nullptr);
  SendMessageW(drop, WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(ControlOf(L"combo")->IsUnfocused());
  DibSurface focused(400, 300, RGB(1, 2, 3));
  PaintControl(L"combo", focused);
  EXPECT_TRUE(focused.Contains(RECT{10, 10, 150, 11}, Color(38)));
  // A press elsewhere takes the focus away.
  Click(290, 20);
  EXPECT_EQ(Log(), L"ok");
  DibSurface after(400, 300, RGB(1, 2, 3));
  PaintControl(L"combo", after);
  EXPECT_TRUE(after.SameAs(dib));
}

TEST_F(ComboBoxTest, APressOpensAPopupOfTheListsSizeUnderTheComboBox) {
  HWND drop = Open();
  ASSERT_NE(drop, nullptr);
  EXPECT_TRUE(IsWindowVisible(drop));
  EXPECT_EQ(GetWindow(drop, GW_OWNER), Main());
  EXPECT_TRUE(GetWindowLongW(drop, GWL_STYLE) & WS_POPUP);
  EXPECT_TRUE(GetWindowLongW(drop, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  RECT r;
  GetWindowRect(drop, &r);
  POINT under = {kCombo.left, kCombo.bottom};
  ClientToScreen(Main(), &under);
  EXPECT_EQ(r.left, under.x);
  EXPECT_EQ(r.top, under.y);
  EXPECT_EQ(r.right - r.left, 140);
  EXPECT_EQ(r.bottom - r.top, 60);  // three items of 20

  // It paints its items: texts and their bottom lines over colour 1.
  UpdateWindow(drop);
  DibSurface dib(140, 60);
  Capture(drop, dib);
  for (int row = 0; row < 3; ++row) {
    EXPECT_TRUE(dib.Contains(RECT{0, row * 20, 140, row * 20 + 19}, Color(49))) << row;
    EXPECT_EQ(dib.Pixel(70, row * 20 + 19), Color(73)) << row;
  }

  // A press on item 1 selects it, the release closes the window.
  SendMessageW(drop, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 30));
  EXPECT_EQ(Selected(), L"Two");
  EXPECT_TRUE(IsWindow(drop));
  SendMessageW(drop, WM_LBUTTONUP, 0, MAKELPARAM(70, 30));
  EXPECT_FALSE(IsWindow(drop));
  EXPECT_EQ(Dropdown(), nullptr);

  // The next press makes a new window; losing the focus closes it too.
  HWND second = Open();
  ASSERT_NE(second, nullptr);
  SendMessageW(second, WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(IsWindow(second));
  HWND third = Open();
  ASSERT_NE(third, nullptr);
  // The released drop-downs left the items whole: a press still selects.
  SendMessageW(third, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 50));
  EXPECT_EQ(Selected(), L"Three");
  SendMessageW(third, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 30));
  SetFocus(third);
  EXPECT_TRUE(IsWindow(third));
  SetFocus(Main());
  EXPECT_FALSE(IsWindow(third));
  EXPECT_EQ(Selected(), L"Two");
}

TEST_F(ComboBoxTest, UpAndDownKeysThroughTheMainWindowStopAtTheEnds) {
  HWND drop = Open();  // the press gives the combo box the focus
  ASSERT_NE(drop, nullptr);
  SendMessageW(drop, WM_KILLFOCUS, 0, 0);
  auto key = [&](WPARAM k) {
    SendMessageW(Main(), WM_KEYDOWN, k, 0);
    return Selected();
  };
  EXPECT_EQ(key(VK_UP), L"");  // nothing selected, nothing above
  EXPECT_EQ(key(VK_DOWN), L"One");
  EXPECT_EQ(key(VK_UP), L"One");  // the first stays
  EXPECT_EQ(key(VK_DOWN), L"Two");
  EXPECT_EQ(key(VK_DOWN), L"Three");
  EXPECT_EQ(key(VK_DOWN), L"Three");  // the last stays
  EXPECT_EQ(key(VK_UP), L"Two");
}

TEST_F(ComboBoxTest, TheSelectionGoesThroughStateXml) {
  CComPtr<IUIControl> combo = ControlOf(L"combo");
  ASSERT_EQ(Run(L"MainDlg.child('combo').SelectItem(2)"), S_OK);
  CComBSTR xml;
  ASSERT_EQ(combo->SaveState(&xml), S_OK);
  ASSERT_TRUE(xml);
  std::wstring text(xml);
  EXPECT_NE(text.find(L"selectIndex=\"2\""), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"text=\"Three\""), std::wstring::npos) << text;
  ASSERT_EQ(Run(L"MainDlg.child('combo').SelectItem(0)"), S_OK);
  EXPECT_EQ(combo->LoadState(xml), S_OK);
  EXPECT_EQ(Selected(), L"Three");

  // The engine keeps it across a save and a reload.
  EXPECT_EQ(session_->Engine()->RestoreData(), S_OK);
  ASSERT_EQ(Run(L"MainDlg.child('combo').SelectItem(1)"), S_OK);
  EXPECT_EQ(session_->Engine()->ReloadData(), S_OK);
  EXPECT_EQ(Selected(), L"Three");
  EXPECT_EQ(Eval(L"MainDlg.child('combo').data"), L"3");

  // A text of its own replaces the item's; -1 selects nothing.
  CComBSTR own(L"<root><data selectIndex=\"-1\" text=\"Shown\"/></root>");
  EXPECT_EQ(combo->LoadState(own), S_OK);
  EXPECT_EQ(Selected(), L"Three");
  CComBSTR bad(L"<root><data"), none;
  EXPECT_EQ(combo->LoadState(bad), E_FAIL);
  EXPECT_EQ(combo->LoadState(none), E_FAIL);
}

TEST_F(ComboBoxTest, RemoveItemRenumbersTheLaterItemsAndMovesTheSelectionWithItsItem) {
  ASSERT_EQ(Run(L"MainDlg.child('combo').SelectItem(2)"), S_OK);
  ASSERT_EQ(Run(L"MainDlg.child('combo').RemoveItem('1')"), S_OK);
  // The selection follows its item: the data, the keys and the state XML.
  EXPECT_EQ(Selected(), L"Three");
  EXPECT_EQ(Eval(L"MainDlg.child('combo').data"), L"3");
  CComBSTR xml;
  ASSERT_EQ(ControlOf(L"combo")->SaveState(&xml), S_OK);
  EXPECT_NE(std::wstring(xml).find(L"selectIndex=\"1\""), std::wstring::npos);

  // A press on each item selects that item, the last one too.
  HWND drop = Open();
  ASSERT_NE(drop, nullptr);
  SendMessageW(drop, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 10));
  EXPECT_EQ(Selected(), L"Two");
  SendMessageW(drop, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 30));
  EXPECT_EQ(Selected(), L"Three");
  RECT r;
  GetWindowRect(drop, &r);
  EXPECT_EQ(r.bottom - r.top, 40);  // two items

  // Removed while open, an item leaves the open list.
  ASSERT_EQ(Run(L"MainDlg.child('combo').RemoveItem('2')"), S_OK);
  EXPECT_EQ(Selected(), L"Three");
  UpdateWindow(drop);
  DibSurface dib(140, 40);
  Capture(drop, dib);
  EXPECT_FALSE(dib.Contains(RECT{0, 0, 140, 20}, Color(49)));
  EXPECT_TRUE(dib.Contains(RECT{0, 20, 140, 40}, Color(49)));
  SendMessageW(drop, WM_KILLFOCUS, 0, 0);
  SendMessageW(Main(), WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(Selected(), L"Three");  // alone at the top now
}

TEST_F(ComboBoxTest, ThemeElementsAndTypeIdsBuildTheInputControls) {
  // Items written in the theme.
  CComPtr<IUIControl> colors = ControlOf(L"colors");
  ASSERT_TRUE(colors);
  EXPECT_EQ(colors->GetChildCount(), 2u);
  EXPECT_EQ(Eval(L"MainDlg.child('colors').SelectItem(1), MainDlg.child('colors').select"), L"Green");
  Click(300, 60);
  HWND drop = Dropdown();
  ASSERT_NE(drop, nullptr);
  RECT r;
  GetWindowRect(drop, &r);
  EXPECT_EQ(r.bottom - r.top, 36);
  SendMessageW(drop, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 5));
  EXPECT_EQ(Eval(L"MainDlg.child('colors').select"), L"Red");
  SendMessageW(drop, WM_LBUTTONUP, 0, MAKELPARAM(50, 5));

  // The factory's type ids, and the types the controls answer.
  CComPtr<IUnknown> current;
  session_->Engine()->GetCurrentTheme(&current);
  CComQIPtr<IUITheme> theme(current);
  ASSERT_TRUE(theme);
  CComPtr<IUIThemeFactory> factory;
  factory.Attach(theme->GetThemeFactory());
  ASSERT_TRUE(factory);
  const struct {
    long typeId;
    ULONG type;
    const IID* itf;
  } kinds[] = {{8, 8, &IID_IUIEdit},
               {10, 10, &IID_IUIComboBox},
               {11, 11, &IID_IUIComboItem},
               {14, static_cast<ULONG>(-1), &IID_IUISearchEdit},
               {18, static_cast<ULONG>(-1), &IID_IUIDropdownWnd}};
  for (const auto& k : kinds) {
    CComPtr<IUIControl> made;
    ASSERT_EQ(factory->CreateControl(k.typeId, &made), S_OK) << k.typeId;
    CComPtr<IUnknown> itf;
    EXPECT_EQ(made->QueryInterface(*k.itf, reinterpret_cast<void**>(&itf)), S_OK) << k.typeId;
    CComQIPtr<IUIBaseControl> base(made);
    ULONG type = 0;
    EXPECT_EQ(base->getType(&type), S_OK);
    EXPECT_EQ(type, k.type) << k.typeId;
    void* impl = nullptr;
    EXPECT_EQ(SUCCEEDED(made->QueryInterface(GUID_NULL, &impl)), k.typeId == 11) << k.typeId;
    if (CComQIPtr<IUIDropdownWnd> drop = CComQIPtr<IUIDropdownWnd>(made)) {
      EXPECT_EQ(drop->SetCtrlSite(nullptr), S_OK);  // does nothing
      EXPECT_EQ(drop->SetCtrlSite(made), S_OK);
      EXPECT_EQ(CComQIPtr<IUIWindow>(made)->GetHWND(), nullptr);
    }
    made->ReleaseTree();
  }
}

TEST_F(ComboBoxTest, APressWithoutAnOwnerWindowOpensNothing) {
  CLSID clsid = {};
  ASSERT_EQ(CLSIDFromProgID(L"Vireo.UIComboBox", &clsid), S_OK);
  CComPtr<IUIControl> loose;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IUIControl),
                             reinterpret_cast<void**>(&loose)),
            S_OK);
  CComQIPtr<IUIComboBox> box(loose);
  CComBSTR text(L"Alone"), data(L"a");
  EXPECT_EQ(box->AddItem(text, data), S_OK);  // no theme needed
  EXPECT_EQ(loose->GetChildCount(), 1u);
  CComQIPtr<IUIMessage> msg(loose);
  EXPECT_FALSE(msg->OnLButtonDown(0, 5, 5));
  EXPECT_EQ(Dropdown(), nullptr);
  loose->ReleaseTree();
}
