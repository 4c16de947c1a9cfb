// The MFC layer under VireoPlan: strings in code page 936, lists, run-time
// classes, message maps and command routing, the application's profile and
// message boxes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mfc/mfc.h>

#include <string>

#include "message_boxes.h"
#include "test_paths.h"

namespace {

using ::testing::ElementsAre;

// Lengths and positions count bytes, so the literals have to be compiled as code page 936: a (1),
// 乗 (2), b (1), 丄 (2) and C (1) make 7, and b sits at offset 3.
TEST(PlanMfcString, DoubleByteCharactersStayWhole) {
  // 乗 is 81 5C and 丄 is 81 41 in code page 936: their second bytes look like \ and A.
  CString text("a乗b丄C");
  EXPECT_EQ(text.GetLength(), 7);
  // The byte 5C does occur at offset 2, but as the second half of 乗. A search byte by byte would
  // return 2.
  EXPECT_EQ(text.Find('\\'), -1);
  EXPECT_EQ(text.ReverseFind('b'), 3);
  // The C at the end may change, the byte 41 inside 丄 may not: lowered to 61 it would make a
  // different character.
  text.MakeLower();
  EXPECT_STREQ(text, "a乗b丄c");
  text.MakeUpper();
  EXPECT_STREQ(text, "A乗B丄C");
  EXPECT_EQ(CString("Line").CompareNoCase("LINE"), 0);
  EXPECT_NE(CString("Line").CompareNoCase("Lines"), 0);
}

TEST(PlanMfcString, FormatPartsAndBuffers) {
  CString s;
  s.Format("%s=%d,%.2f", "长度", 12, 2.5);
  EXPECT_STREQ(s, "长度=12,2.50");
  // The text has 12 bytes: 长度 at 0 to 3, the equals sign at 4, 12 at 5 and 6, the comma at 7 and
  // 2.50 at 8 to 11. Mid(20) starts past the end, which gives an empty string and no error.
  EXPECT_STREQ(s.Left(4), "长度");
  EXPECT_STREQ(s.Mid(5, 2), "12");
  EXPECT_STREQ(s.Right(4), "2.50");
  EXPECT_STREQ(s.Mid(20), "");
  std::string big(5000, 'x');
  s.Format("%s", big.c_str());
  EXPECT_EQ(s.GetLength(), 5000);
  s = s.Left(3) + "-" + CString('y', 2);
  EXPECT_STREQ(s, "xxx-yy");
  s = s.Mid(1);  // from a part of itself
  EXPECT_STREQ(s, "xx-yy");
  // Writing through the raw pointer leaves the stored length at 5. ReleaseBuffer without an
  // argument measures up to the terminating zero and sets it to 3.
  strcpy(s.GetBuffer(10), "abc");
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 3);
  // A failed load also empties the string; the old "abc" must not stay behind.
  EXPECT_FALSE(s.LoadString(12345));
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_TRUE(s.LoadString(0xE001));  // the layer's own string, at the end of the chain
  EXPECT_STREQ(s, "Ready");
}

struct Item {
  int n;
};

TEST(PlanMfcLists, NodesComeFromBlocksAndStayInOrder) {
  // With ten nodes to a block, the 25 items need three blocks, so order is checked across block
  // borders.
  CTypedPtrList<CPtrList, Item*> list(10);
  Item items[25];
  for (int i = 0; i < 25; ++i) {
    items[i].n = i;
    list.AddTail(&items[i]);
  }
  EXPECT_EQ(list.GetCount(), 25);
  // Item 10 leaves and comes back behind item 5, and item 24 is added a second time at the head:
  // 25 - 1 + 2 = 26 nodes, in the order 24, 0 to 5, 10, 6 to 9, 11 to 24.
  list.RemoveAt(list.FindIndex(10));
  list.InsertBefore(list.GetHeadPosition(), &items[24]);
  list.InsertAfter(list.Find(&items[5]), &items[10]);
  std::vector<int> order;
  // GetNext returns the element at pos and moves pos on; past the tail pos is null, which ends the
  // loop.
  for (POSITION pos = list.GetHeadPosition(); pos;) order.push_back(list.GetNext(pos)->n);
  ASSERT_EQ(order.size(), 26u);
  EXPECT_THAT(std::vector<int>(order.begin(), order.begin() + 8), ElementsAre(24, 0, 1, 2, 3, 4, 5, 10));
  EXPECT_EQ(list.RemoveHead()->n, 24);
  // The same pointer stood in the list twice. RemoveHead took its first node and left this one at
  // the tail.
  EXPECT_EQ(list.RemoveTail()->n, 24);
  EXPECT_EQ(list.GetTail()->n, 23);
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  list.AddHead(&items[3]);
  EXPECT_EQ(list.GetHead()->n, 3);
}

TEST(PlanMfcLists, StringArray) {
  CStringArray a;
  a.Add("甲");
  a.Add("丙");
  a.InsertAt(1, "乙");
  // Index 5 lies past the three strings, so the array grows to 6 and leaves 3 and 4 empty.
  // Removing two from the front then keeps 丙, two empty strings and 己.
  a.InsertAt(5, "己");
  EXPECT_EQ(a.GetSize(), 6);
  EXPECT_STREQ(a[1], "乙");
  EXPECT_TRUE(a[3].IsEmpty());
  a.RemoveAt(0, 2);
  EXPECT_EQ(a.GetSize(), 4);
  EXPECT_STREQ(a.GetAt(0), "丙");
  EXPECT_STREQ(a.GetAt(a.GetUpperBound()), "己");
}

// The DYNCREATE macros give a class its run-time record: its name, its base and a function that
// makes an instance with the default constructor. The second argument of the IMPLEMENT line is the
// link that IsKindOf follows upwards.
class CShape : public CObject {
  DECLARE_DYNCREATE(CShape)
};
IMPLEMENT_DYNCREATE(CShape, CObject)

class CCircle : public CShape {
  DECLARE_DYNCREATE(CCircle)
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

TEST(PlanMfcRuntimeClass, KindAndCreation) {
  // The new object is on the heap and belongs to the caller, hence the delete at the end.
  CObject* made = RUNTIME_CLASS(CCircle)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, "CCircle");
  delete made;
}

// The handlers of both window classes append here, so the entries show who took a message and in
// what order. It outlives a test, which therefore clears it first.
std::vector<std::string> g_handled;

class CTestView : public CView {
 public:
  void OnDraw(CDC*) override {}

 protected:
  void OnRange(UINT id) { g_handled.push_back("view range " + std::to_string(id)); }
  void OnMouseMove(UINT, CPoint p) { g_handled.push_back("move " + std::to_string(p.x)); }
  DECLARE_MESSAGE_MAP()
};
// Both ends of the range belong to it, and OnRange gets the command's id. The range overlaps the
// frame's entry for 150 but not the one for 250, so the two commands tell the routing order apart.
BEGIN_MESSAGE_MAP(CTestView, CView)
  ON_COMMAND_RANGE(100, 199, OnRange)
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

class CTestFrame : public CFrameWnd {
 protected:
  void OnOne() { g_handled.push_back("frame 150"); }
  void OnTwo() { g_handled.push_back("frame 250"); }
  LRESULT OnPrivate(WPARAM w, LPARAM) {
    g_handled.push_back("private " + std::to_string(w));
    return 42;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
  ON_COMMAND(150, OnOne)
  ON_COMMAND(250, OnTwo)
  ON_MESSAGE(WM_APP + 1, OnPrivate)
END_MESSAGE_MAP()

TEST(PlanMfcMessageMaps, CommandsGoToTheViewFirstThenTheFrame) {
  g_handled.clear();
  // Frame and view must come from new: on destruction they delete themselves, which would be fatal
  // for objects on the stack.
  CTestFrame* frame = new CTestFrame;
  ASSERT_TRUE(frame->Create("test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
  CTestView* view = new CTestView;
  ASSERT_TRUE(view->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(), frame, AFX_IDW_PANE_FIRST));
  // The frame offers commands to its active view before its own map. Without this call 150 would
  // end in OnOne.
  frame->SetActiveView(view);
  EXPECT_EQ(CWnd::FromHandlePermanent(view->m_hWnd), view);

  frame->SendMessage(WM_COMMAND, 150);
  frame->SendMessage(WM_COMMAND, 250);
  frame->SendMessage(WM_COMMAND, 350);  // nobody: default handling
  EXPECT_EQ(frame->SendMessage(WM_APP + 1, 7), 42);
  view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(33, 4));
  EXPECT_THAT(g_handled, ElementsAre("view range 150", "frame 250", "private 7", "move 33"));

  // The handle is copied first because the view object no longer exists after DestroyWindow.
  HWND viewWindow = view->m_hWnd;
  frame->DestroyWindow();  // frame and view delete themselves
  EXPECT_EQ(CWnd::FromHandlePermanent(viewWindow), nullptr);
}

TEST(PlanMfcMessageMaps, WindowsOfOtherClassesAreSubclassed) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  CWnd box;
  ASSERT_TRUE(box.CreateEx(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 80, 200),
                           &parent, 77));
  // The combo box has a system window class, yet the parent finds the very object that created it,
  // not a temporary wrapper.
  EXPECT_EQ(parent.GetDlgItem(77), &box);
  box.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("项"));
  EXPECT_EQ(box.SendMessage(CB_GETCOUNT), 1);
  // The desktop window has no object of its own here, so FromHandle makes a temporary one. It must
  // not be used after DeleteTempMap.
  CWnd* temporary = CWnd::FromHandle(GetDesktopWindow());
  EXPECT_EQ(temporary->m_hWnd, GetDesktopWindow());
  CWnd::DeleteTempMap();
}

TEST(PlanMfcApp, ProfileFromIniFileOrRegistry) {
  CWinApp app("PlanMfcTest");
  std::wstring dir = testing_support::ScratchDir("PlanMfcApp");
  std::string ini(dir.begin(), dir.end());
  ini += "\\plan.ini";
  WritePrivateProfileStringA("系统应用信息", "允许写类名", "1", ini.c_str());
  app.m_pszProfileName = ini.c_str();
  EXPECT_EQ(app.GetProfileInt("系统应用信息", "允许写类名", 0), 1u);
  EXPECT_EQ(app.GetProfileInt("系统应用信息", "缺少", 7), 7u);

  // From here on the profile is read from the registry. The value in the ini file no longer
  // counts, so the default 0 comes back until the key below is written.
  app.SetRegistryKey("VireoTest");
  EXPECT_EQ(app.GetProfileInt("系统应用信息", "允许写类名", 0), 0u);
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\VireoTest\\PlanMfcTest\\系统应用信息", 0,
                            nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  DWORD one = 1;
  RegSetValueExA(key, "允许写类名", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));
  RegCloseKey(key);
  EXPECT_EQ(app.GetProfileInt("系统应用信息", "允许写类名", 0), 1u);
  // Without this removal the next run would find the value 1 where it expects the default 0.
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\VireoTest");
}

TEST(PlanMfcApp, MessageBoxesCarryTheApplicationsName) {
  CWinApp app("规划");
  // This has to exist before the first box opens, since a modal box would otherwise wait for a
  // user.
  testing_support::MessageBoxAnswerer boxes(IDCANCEL);
  EXPECT_EQ(AfxMessageBox("确定删除?", MB_OKCANCEL), IDCANCEL);
  // A number in place of a text is taken as a string resource's id, which gives "Ready" below.
  EXPECT_EQ(AfxMessageBox(0xE001), IDCANCEL);
  ASSERT_EQ(boxes.Count(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "规划");
  EXPECT_EQ(boxes.Boxes()[0].text, "确定删除?");
  EXPECT_EQ(boxes.Boxes()[1].text, "Ready");
}

}  // namespace
