// The layer's control objects: bound to system controls without taking over
// their window procedures.
#include <gtest/gtest.h>
#include <mfc/mfc.h>

namespace {

LONG_PTR ProcOf(HWND hwnd) { return GetWindowLongPtrA(hwnd, GWLP_WNDPROC); }

TEST(PlanMfcControls, ControlsKeepTheirClassesWindowProcedure) {
  // Has no WS_VISIBLE and so stays hidden; the child controls need it only as a parent.
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
  CStatic label;
  CEdit edit;
  CComboBox box;
  CButton button;
  ASSERT_TRUE(label.Create("1:长度", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), &parent, 10));
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(60, 0, 120, 20), &parent, 11));
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(120, 0, 200, 200), &parent, 12));
  ASSERT_TRUE(button.Create("OK", WS_CHILD | WS_VISIBLE, CRect(200, 0, 240, 20), &parent, 13));
  const struct {
    CWnd* wnd;
    const char* cls;
  } table[] = {{&label, "STATIC"}, {&edit, "EDIT"}, {&box, "COMBOBOX"}, {&button, "BUTTON"}};
  for (const auto& t : table) {
    // A bare control of the same class gives the procedure to compare with. Equal values show that
    // the layer did not subclass its own control.
    HWND plain = CreateWindowExA(0, t.cls, "", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(ProcOf(t.wnd->m_hWnd), ProcOf(plain)) << t.cls;
    // Looking up the id must give back the very object created above, not another wrapper around
    // the same handle.
    EXPECT_EQ(parent.GetDlgItem(t.wnd->GetDlgCtrlID()), t.wnd) << t.cls;
    DestroyWindow(plain);
  }
  CString text;
  label.GetWindowText(text);
  EXPECT_STREQ(text, "1:长度");

  box.AddString("是");
  box.AddString("否");
  EXPECT_EQ(box.GetCount(), 2);
  // The box has no CBS_SORT style, so the strings keep the order in which they were added and
  // index 1 is the second one.
  box.SetCurSel(1);
  EXPECT_EQ(box.GetCurSel(), 1);
  box.GetLBText(1, text);
  EXPECT_STREQ(text, "否");

  edit.LimitText(4);
  EXPECT_EQ(edit.GetLimitText(), 4u);
  edit.LimitText(0);  // no limit
  EXPECT_GE(edit.GetLimitText(), 0x7FFFFFFEu);

  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  edit.SetFont(font);
  EXPECT_EQ(edit.GetFont(), font);
  // Destroying the parent destroys its children as well. The edit object outlives its window here,
  // so its handle must have been cleared.
  parent.DestroyWindow();
  EXPECT_EQ(edit.m_hWnd, nullptr);
}

}  // namespace
