// The input bar of the host's frame: fields laid out from the anchor,
// conditions and their cascade, activation by Alt with a digit and by focus,
// reported choices, refused values.
#include <string.h>

#include "dialog_driver.h"
#include "plan_fixture.h"

namespace {

using ::testing::ElementsAre;
using testing_support::DialogDriver;
using testing_support::DialogStep;

// Builds forms in the bar of a real host frame and works them as a user would. A field takes two
// slots, its label at the even index and its edit or combo box at the next odd one, so field 3 is
// slots 4 and 5. The tests add fields bound to their own variables, then use focus, Alt with a
// digit or notifications, and compare windows, variables and host commands. The variables must
// outlive the form, since later events write to them.
class PlanInputBar : public PlanTest {
 protected:
  void SetUp() override {
    // The base class comes first because it creates the host. The window must then be shown and
    // laid out before focus and positions mean anything, and uiModInz starts the test with no
    // fields.
    PlanTest::SetUp();
    host->frame->ShowWindow(SW_SHOW);
    host->frame->RecalcLayout();
    host->Pump();
    uiModInz();
  }
  CUdMenuBar& Bar() { return host->frame->m_wndUdMenuBar; }
  CWnd* Control(int slot) { return Bar().m_slots[slot].control; }
  std::string TextOf(int slot) {
    CString text;
    Control(slot)->GetWindowText(text);
    return std::string(text);
  }
  CRect Placed(CWnd* wnd) {
    CRect r;
    wnd->GetWindowRect(&r);
    // Positions relative to the bar, so the tests don't depend on where the frame lies on the
    // screen.
    Bar().ScreenToClient(&r);
    return r;
  }
  CRect Placed(int slot) { return Placed(Control(slot)); }
  // Reads the control's own style bit; IsWindowVisible would also depend on its parents.
  bool Visible(int slot) { return (Control(slot)->GetStyle() & WS_VISIBLE) != 0; }
  int AnchorHeight() { return Placed(Bar().m_anchor).Height(); }
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (int i = 0; i < Bar().m_controlCount; i += 2)
      if (Visible(i)) labels.push_back(TextOf(i));
    return labels;
  }
  void Alt(char digit) {
    // Bit 29 of lParam says that Alt is held down. The message is posted, not sent, so that it
    // passes through the host's message loop as a real key does.
    host->view->PostMessage(WM_SYSCHAR, static_cast<BYTE>(digit), 1 << 29);
    host->Pump();
  }
  void Notify(int slot, UINT code) {
    // The control id is the slot number, which the field test below checks. The bar handles the
    // message before SendMessage returns, so no pump is needed.
    Bar().SendMessage(WM_COMMAND, MAKEWPARAM(slot, code), reinterpret_cast<LPARAM>(Control(slot)->m_hWnd));
  }
  HWND Focus() { return ::GetFocus(); }
};

TEST_F(PlanInputBar, FieldsStartAtTheAnchorAndGoLeftToRight) {
  int length = 5, kind = 0;
  double width = 2.5;
  char name[16] = "轴";
  uiModInt(const_cast<char*>("长度"), &length, 1, 100);
  uiModReal(const_cast<char*>("宽"), &width, 0, 10);
  uiModString(const_cast<char*>("名称"), name, 15);
  uiModChoice(const_cast<char*>("是@否@也许"), &kind);
  ASSERT_EQ(Bar().m_controlCount, 8);
  EXPECT_THAT(Labels(), ElementsAre("1:长度", "2:宽", "3:名称", "4:"));
  EXPECT_EQ(TextOf(1), "5");
  EXPECT_EQ(TextOf(3), "2.5");
  EXPECT_EQ(TextOf(5), "轴");
  EXPECT_EQ(static_cast<CComboBox*>(Control(7))->GetCurSel(), 0);

  const int height = AnchorHeight();
  EXPECT_GT(height, 0);
  // Labels take 6 pixels a byte, with the number counted: "1:长度" is 2 + 4 = 6 bytes, so 36. Short
  // edits are 60 wide, and the choice gets 27 + 24 = 51.
  const int widths[] = {6 * 6, 60, 4 * 6, 60, 6 * 6, 60, 2 * 6, 27 + 6 * 4};
  int x = Placed(Bar().m_anchor).left;
  for (int slot = 0; slot < 8; ++slot) {
    CRect r = Placed(slot);
    EXPECT_EQ(r.left, x) << slot;
    EXPECT_EQ(r.top, 0) << slot;
    EXPECT_EQ(r.Width(), widths[slot]) << slot;
    EXPECT_EQ(r.Height(), height) << slot;
    EXPECT_EQ(Control(slot)->GetDlgCtrlID(), slot);
    // The next control must begin exactly where this one ends, with no gap and no overlap.
    x = r.right;
  }
  EXPECT_EQ(Control(0)->GetStyle() & SS_TYPEMASK, static_cast<DWORD>(SS_CENTER));  // only modInt's label
  EXPECT_EQ(Control(2)->GetStyle() & SS_TYPEMASK, static_cast<DWORD>(SS_LEFT));
}

TEST_F(PlanInputBar, TightFieldsCaptionsAndTheFifteenFieldLimit) {
  int v[16] = {};
  uiSetNoModMenuTight();
  uiModInt(const_cast<char*>("长度"), &v[0], 0, 9);
  EXPECT_EQ(Placed(1).Width(), 32);
  uiModInt(const_cast<char*>("a长长长长长长长长长长长长长长长"), &v[1], 0, 9);  // 31 bytes
  EXPECT_EQ(TextOf(2), "2:a长长长长长长长长长长长");  // 23 bytes: 24 would split a character
  uiModInt(nullptr, &v[2], 0, 9);
  EXPECT_EQ(TextOf(4), "3:");
  uiModInt(const_cast<char*>("abcdefghijklmnopqrstuvwxyz1234"), &v[3], 0, 9);  // 30 bytes
  EXPECT_EQ(TextOf(6), "4:abcdefghijklmnopqrstuvwx");
  // Four fields exist already and these are twelve more, so the last call is the sixteenth field
  // and must be dropped without harm to the others.
  for (int i = 4; i < 16; ++i) uiModInt(const_cast<char*>("x"), &v[i], 0, 9);
  EXPECT_EQ(Bar().m_controlCount, 30);  // the 16th is not made
  EXPECT_EQ(TextOf(28), "15:x");

  uiModInz();
  EXPECT_EQ(Bar().m_tight, 0);
  // The tight setting belongs to one form: uiModInz has cleared it, so the same field is 60 wide
  // again instead of 32.
  uiModInt(const_cast<char*>("长度"), &v[0], 0, 9);
  EXPECT_EQ(Placed(1).Width(), 60);
}

TEST_F(PlanInputBar, BadArgumentsAddNothing) {
  int v = 1, c = 0;
  char text[4] = "ab";
  uiModInt(const_cast<char*>("a"), nullptr, 0, 1);
  uiModIntCondition(const_cast<char*>("a"), &v, 0, 1, nullptr, 0);
  uiModString(const_cast<char*>("a"), text, 0);
  uiModString(const_cast<char*>("a"), nullptr, 3);
  uiModChoiceCondition(const_cast<char*>("a@b"), &v, nullptr, 1);
  EXPECT_EQ(Bar().m_controlCount, 0);
  // c is 0 and the condition asks for 1. The field is hidden but still made, and it takes its two
  // slots.
  uiModChoiceCondition(const_cast<char*>("a@b"), &v, &c, 1);
  EXPECT_EQ(Bar().m_controlCount, 2);

  uiInfo.mainFrame = nullptr;  // without a frame the functions do nothing
  uiModInt(const_cast<char*>("a"), &v, 0, 1);
  uiActiveUnmodeBar(1);
  uiRefreshNoModMenu();
  uiModInz();
  // The frame has to be back before the count is read, which then shows that even uiModInz left
  // the two slots alone.
  uiInfo.mainFrame = host->frame;
  EXPECT_EQ(Bar().m_controlCount, 2);
}

TEST_F(PlanInputBar, ModInzDestroysEveryFieldWindow) {
  int a = 1, b = 0;
  uiModInt(const_cast<char*>("a"), &a, 0, 9);
  uiModChoice(const_cast<char*>("x@y@z"), &b);
  std::vector<HWND> windows;
  // The handles are noted beforehand, because after uiModInz the slots no longer lead to them.
  for (int i = 0; i < 4; ++i) windows.push_back(Control(i)->m_hWnd);
  uiModInz();
  for (HWND w : windows) EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(Bar().m_controlCount, 0);
  for (const UdMenuSlot& s : Bar().m_slots) EXPECT_EQ(s.kind, UD_FREE);
  EXPECT_TRUE(IsWindow(Bar().m_anchor->m_hWnd));
}

TEST_F(PlanInputBar, ATwoItemChoiceFlipsOnFocus) {
  int answer = 1;
  uiModChoice(const_cast<char*>("是@否"), &answer);
  CString shown;
  static_cast<CComboBox*>(Control(1))->GetLBText(static_cast<CComboBox*>(Control(1))->GetCurSel(), shown);
  EXPECT_STREQ(shown, "否");
  // With two items there is nothing to pick from, so the focus alone flips 1 to 0. It then goes
  // back to the view, ready for the next input.
  Control(1)->SetFocus();
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(static_cast<CComboBox*>(Control(1))->GetCurSel(), 0);
  EXPECT_EQ(Focus(), host->view->m_hWnd);
  Alt('1');  // and by Alt with its number
  EXPECT_EQ(answer, 1);
}

TEST_F(PlanInputBar, ConditionsCascadeAndLabelsRenumberAfterARealSelection) {
  int mode = 1, depth = 3, inner = 2, after = 7;
  uiModChoice(const_cast<char*>("无@单@双"), &mode);
  uiModIntCondition(const_cast<char*>("深"), &depth, 0, 9, &mode, 2);
  uiModIntCondition(const_cast<char*>("内"), &inner, 0, 9, &depth, 3);  // depends on a hidden field
  uiModInt(const_cast<char*>("后"), &after, 0, 9);  // a hidden label hides no unconditioned field
  EXPECT_FALSE(Visible(2));
  EXPECT_FALSE(Visible(3));
  // Its own condition holds, since depth is 3, but a field that depends on a hidden field is
  // hidden too.
  EXPECT_FALSE(Visible(4));  // hidden though depth is 3
  EXPECT_TRUE(Visible(6));
  EXPECT_THAT(Labels(), ElementsAre("1:", "2:后"));
  // Hidden fields take no room: the field after them moves up to the end of the first one.
  EXPECT_EQ(Placed(6).left, Placed(1).right);

  CComboBox* box = static_cast<CComboBox*>(Control(1));
  box->SetFocus();  // three items: the focus changes nothing
  EXPECT_EQ(mode, 1);
  // The key is posted, so the selection happens in the pump that follows. It moves from item 1 to
  // item 2, which is the value depth waits for.
  box->PostMessage(WM_KEYDOWN, VK_DOWN, 0);  // the user selects 双
  host->Pump();
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(Focus(), host->view->m_hWnd);
  EXPECT_THAT(Labels(), ElementsAre("1:", "2:深", "3:内", "4:后"));
  EXPECT_EQ(Placed(2).left, Placed(1).right);
  EXPECT_EQ(Placed(6).left, Placed(5).right);

  depth = 4;
  // Writing a variable directly changes nothing on the bar until this call checks the conditions
  // and numbers the labels again.
  uiRefreshNoModMenu();
  EXPECT_THAT(Labels(), ElementsAre("1:", "2:深", "3:后"));
  mode = 0;
  depth = 3;
  uiRefreshNoModMenu();  // the cascade: inner depends on the hidden depth
  EXPECT_THAT(Labels(), ElementsAre("1:", "2:后"));
}

TEST_F(PlanInputBar, ReportedChoicesGoToTheHost) {
  int pick = 0, flip = 0;
  uiModChoiceMenu(const_cast<char*>("甲@乙@丙"), &pick);
  uiModChoiceMenu(const_cast<char*>("开@关"), &flip);
  // A value no item has, so that the 1 below must come from the selection.
  MenuChoice = -1;
  CComboBox* box = static_cast<CComboBox*>(Control(1));
  box->SetFocus();
  box->PostMessage(WM_KEYDOWN, VK_DOWN, 0);
  host->Pump();
  EXPECT_EQ(MenuChoice, 1);
  EXPECT_EQ(pMenuChoice, &pick);
  EXPECT_EQ(pick, 0);  // the host writes it
  // Both reports give index 1, so pMenuChoice alone tells them apart. The two globals hold one
  // report at a time, which is why the first is checked before this second choice.
  Alt('2');
  EXPECT_EQ(MenuChoice, 1);
  EXPECT_EQ(pMenuChoice, &flip);
  EXPECT_EQ(Focus(), host->view->m_hWnd);
  ASSERT_EQ(Commands().size(), 2u);
  EXPECT_EQ(Commands()[0].id, 39825u);
  EXPECT_TRUE(Commands()[0].posted);
  EXPECT_EQ(Commands()[1].id, 39825u);
}

TEST_F(PlanInputBar, AThreeItemChoiceOpensItsListUnderTheCursor) {
  int pick = 0;
  uiModChoice(const_cast<char*>("甲@乙@丙"), &pick);
  Alt('1');
  CComboBox* box = static_cast<CComboBox*>(Control(1));
  EXPECT_TRUE(box->GetDroppedState());
  CRect r;
  box->GetWindowRect(&r);
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_TRUE(r.CenterPoint() == cursor);
  // Closes the list again, so that no open drop-down is left when the test ends.
  box->ShowDropDown(FALSE);
  host->Pump();
}

TEST_F(PlanInputBar, AltAndFocusOpenOneDialogEachAndResizeTheEdit) {
  double width = 5;
  char name[21] = "ab";
  uiModReal(const_cast<char*>("宽"), &width, 0, 100000);
  uiModString(const_cast<char*>("名"), name, 20);
  uiModInt(const_cast<char*>("数"), nullptr, 0, 1);
  DialogDriver driver;
  // Taken in this order: the first answer is for the real field, the second for the text, which
  // fills its limit of 20 bytes exactly.
  driver.Ok(3573, "12345.678").Ok(3574, "长度测试长度测试长度");  // 9 and 20 bytes
  Alt('1');
  EXPECT_EQ(width, 12345.678);
  EXPECT_EQ(TextOf(1), "12345.678");
  // An edit with a longer text grows by 7 pixels a byte: 9 * 7 = 63 instead of the usual 60.
  EXPECT_EQ(Placed(1).Width(), 9 * 7);
  EXPECT_EQ(Placed(2).left, Placed(1).right);  // the bar is laid out again
  EXPECT_EQ(Focus(), host->view->m_hWnd);

  Control(3)->SetFocus();  // the edit's focus opens its dialog once
  host->Pump();
  EXPECT_EQ(driver.Seen().size(), 2u);
  EXPECT_STREQ(name, "长度测试长度测试长度");
  EXPECT_EQ(TextOf(3), name);
  EXPECT_EQ(Placed(3).Width(), 20 * 7);
  EXPECT_EQ(Focus(), host->view->m_hWnd);
  EXPECT_EQ(driver.Seen()[1].rect.top, [&] {
    CRect bar;
    Bar().GetWindowRect(&bar);
    return bar.top;
  }());

  Alt('a');  // no such field
  Alt('9');
  EXPECT_EQ(driver.Seen().size(), 2u);
  // 0 is no field number and opens no dialog. It puts the focus on the first label.
  Alt('0');  // the first label takes the focus
  EXPECT_EQ(Focus(), Control(0)->m_hWnd);
}

TEST_F(PlanInputBar, AltWithADigitEditsThatField) {
  int v[3] = {10, 20, 30};
  for (int& x : v) uiModInt(const_cast<char*>("值"), &x, 1, 100);
  DialogDriver driver;
  driver.Ok(3572, "77");
  Alt('3');
  EXPECT_THAT(std::vector<int>(v, v + 3), ElementsAre(10, 20, 77));
  ASSERT_EQ(driver.Seen().size(), 1u);
  EXPECT_EQ(driver.Seen()[0].texts[0].second, "30");
  // Field 3 has its edit in slot 2 * 3 - 1 = 5, and the edit shows the new value without a
  // refresh.
  EXPECT_EQ(TextOf(5), "77");
  EXPECT_THAT(host->frame->m_recorder.Ids(), ElementsAre(39826u, 39827u));
}

TEST_F(PlanInputBar, RefusedValuesOnLeavingAnEdit) {
  Register(30005);
  StartAt(30005, 2);
  int count = 5;
  double size = 1.5;
  char text[5] = "ab";
  uiModInt(const_cast<char*>("数"), &count, 1, 100);
  uiModReal(const_cast<char*>("大"), &size, 0, 10);
  uiModString(const_cast<char*>("字"), text, 4);
  const struct {
    int slot;
    const char* typed;
  } refused[] = {{1, "500"}, {1, "12abc"}, {1, "99999999999"}, {3, "nan"}, {3, "1e999"}, {3, "11"}, {3, "x"}};
  for (const auto& r : refused) {
    boxes->Clear();
    ClearCalls();
    // Replaces the text behind the user's back and then reports the loss of focus, which is the
    // moment the bar reads the edit.
    Control(r.slot)->SetWindowText(r.typed);
    Notify(r.slot, EN_KILLFOCUS);
    ASSERT_EQ(boxes->Count(), 1u) << r.typed;
    EXPECT_EQ(boxes->Boxes()[0].caption, "WARNING");
    EXPECT_EQ(boxes->Boxes()[0].text, Text(40453));
    EXPECT_THAT(Trace(Calls()), ElementsAre("30005,2,0")) << r.typed;  // called again at its step
    // The edit goes back to the variable's value. Out of range, unreadable and not finite are
    // treated alike, and the command is asked again at step 2 without moving on.
    EXPECT_EQ(TextOf(r.slot), r.slot == 1 ? "5" : "1.5");
  }
  EXPECT_EQ(count, 5);
  EXPECT_EQ(size, 1.5);
  boxes->Clear();
  // 100 is the upper limit itself and is accepted. Blanks around a number do no harm, and a text
  // that is too long is shortened without a message, unlike in the text dialog.
  Control(1)->SetWindowText("100");
  Notify(1, EN_KILLFOCUS);
  Control(3)->SetWindowText(" 2.25 ");
  Notify(3, EN_KILLFOCUS);
  Control(5)->SetWindowText("长度测");  // 6 bytes into 4: whole characters only
  Notify(5, EN_KILLFOCUS);
  EXPECT_EQ(boxes->Count(), 0u);
  EXPECT_EQ(count, 100);
  EXPECT_EQ(size, 2.25);
  EXPECT_STREQ(text, "长度");
}

TEST_F(PlanInputBar, AProcedureMayBuildANewFormWhileAValueIsRefused) {
  // Static, because the procedure is a lambda without captures and the fields keep using both
  // variables.
  static int count = 5, other = 1;
  Register(30005, [](const ProcCall&) {
    uiModInz();
    uiModInt(const_cast<char*>("新"), &other, 1, 9);
  });
  StartAt(30005, 2);
  // Clears what the procedure may have built during StartAt, so that count gets slots 0 and 1.
  uiModInz();
  uiModInt(const_cast<char*>("数"), &count, 1, 100);
  Control(1)->SetWindowText("500");
  Notify(1, EN_KILLFOCUS);
  EXPECT_EQ(boxes->Count(), 1u);
  EXPECT_EQ(TextOf(0), "1:新");
  // The refused value makes the procedure destroy the very field being handled and build another
  // in the same slots. The old value 5 must not be written back into the new edit, which shows the
  // 1 of other.
  EXPECT_EQ(TextOf(1), "1");
  EXPECT_EQ(count, 5);
}

TEST_F(PlanInputBar, LongItemListsAreReadWhole) {
  std::string items;
  // 60 items of 2 bytes, 110 digits and 59 separators make 289 bytes, more than a buffer of 256
  // could hold.
  for (int i = 0; i < 60; ++i) items += (i ? "@" : "") + std::string("项") + std::to_string(i);
  ASSERT_GT(items.size(), 255u);
  int pick = 59;
  uiModChoice(const_cast<char*>(items.c_str()), &pick);
  CComboBox* box = static_cast<CComboBox*>(Control(1));
  EXPECT_EQ(box->GetCount(), 60);
  EXPECT_EQ(box->GetCurSel(), 59);
}

class PlanInputBarAt120 : public PlanTest {
 protected:
  void SetUp() override {
    HKEY key;
    // A failed ASSERT leaves SetUp at this point, before the host has been built.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_CONFIG, "Display\\Settings", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    // Four bytes are the three digits and the end mark, which a REG_SZ value has to include.
    RegSetValueExA(key, "DPILogicalX", 0, REG_SZ, reinterpret_cast<const BYTE*>("120"), 4);
    RegCloseKey(key);
    PlanTest::SetUp();  // the host's bar reads it when it is built
  }
  void TearDown() override {
    // The host goes first, then the setting. Left in the registry, the value would outlast this
    // program and could upset the tests that expect 96 dpi.
    PlanTest::TearDown();
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_CONFIG, "Display\\Settings", 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
      RegDeleteValueA(key, "DPILogicalX");
      RegCloseKey(key);
    }
  }
};

TEST_F(PlanInputBarAt120, WidthsFollowTheScreenResolution) {
  EXPECT_EQ(uiGetScreenDpi(), 120);
  int length = 123456789, pick = 0;
  // This fixture does not start with an empty bar as the other one does, so the test clears it
  // itself.
  uiModInz();
  // The starting value is shown as it is, although it lies outside 0 to 9; its nine digits give an
  // edit wide enough to measure.
  uiModInt(const_cast<char*>("长度"), &length, 0, 9);
  uiModChoice(const_cast<char*>("甲@乙"), &pick);
  CUdMenuBar& bar = host->frame->m_wndUdMenuBar;
  auto width = [&](int slot) {
    CRect r;
    bar.m_slots[slot].control->GetWindowRect(&r);
    return r.Width();
  };
  // At 120 dpi a label byte takes 8 pixels instead of 6, an edit byte 9 instead of 7, and the
  // fixed part of a choice 34 instead of 27. The choice still counts four bytes of text, although
  // its items have two.
  EXPECT_EQ(width(0), 6 * 8);
  EXPECT_EQ(width(1), 9 * 9);
  EXPECT_EQ(width(2), 2 * 8);
  EXPECT_EQ(width(3), 34 + 4 * 8);
}

}  // namespace
