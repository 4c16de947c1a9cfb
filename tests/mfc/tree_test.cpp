// The tree control, reflected notifications, subclassed dialog items with
// their default processing, and pop-up menus.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mfc/mfc.h>

#include <string>
#include <vector>

namespace {

// The control handles its own notifications, so what it did can be read from the object: the newly
// selected items in order and the number of key presses.
class ReflectingTree : public CTreeCtrl {
 public:
  std::vector<HTREEITEM> selections;
  int keysSeen = 0;

 protected:
  // The cast holds because NMTREEVIEWA begins with the NMHDR that the notification points to.
  afx_msg void OnSelChanged(NMHDR* header, LRESULT* result) {
    selections.push_back(reinterpret_cast<NMTREEVIEWA*>(header)->itemNew.hItem);
    *result = 0;
  }
  afx_msg void OnKeyDown(UINT nChar, UINT repeat, UINT flags) {
    ++keysSeen;
    CTreeCtrl::OnKeyDown(nChar, repeat, flags);  // the tree moves the selection
  }
  DECLARE_MESSAGE_MAP()
};

// A tree sends TVN_SELCHANGED to its parent. The reflecting entry works because the parent hands
// the notification back to the control before handling it itself.
BEGIN_MESSAGE_MAP(ReflectingTree, CTreeCtrl)
  ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnSelChanged)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class TreeTest : public ::testing::Test {
 protected:
  // The parent is a member of the fixture, so it outlives the controls that are local to a test.
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300), nullptr, 0));
  }
  CWnd parent;
};

TEST_F(TreeTest, ItemsKeepTheirWholeTextsDataAndState) {
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 200), &parent, 5));
  // 1000 single bytes and one double-byte character make 1002 bytes. A text cut short, even in the
  // middle of the last character, would fail the comparison.
  std::string longText(1000, 'x');
  longText += "尾";
  HTREEITEM top = tree.InsertItem(longText.c_str());
  HTREEITEM child = tree.InsertItem("子", top, TVI_LAST, 42);
  EXPECT_EQ(std::string(tree.GetItemText(top)), longText);
  EXPECT_EQ(tree.GetItemData(child), 42u);
  EXPECT_TRUE(tree.SetItemData(top, 7));
  EXPECT_EQ(tree.GetItemData(top), 7u);
  EXPECT_EQ(tree.GetChildItem(top), child);
  EXPECT_EQ(tree.GetParentItem(child), top);
  EXPECT_EQ(tree.GetRootItem(), top);
  EXPECT_TRUE(tree.ItemHasChildren(top));
  EXPECT_FALSE(tree.ItemHasChildren(child));
  tree.SetItemState(top, TVIS_BOLD, TVIS_BOLD);
  EXPECT_EQ(tree.GetItemState(top, TVIS_BOLD), static_cast<UINT>(TVIS_BOLD));
  EXPECT_TRUE(tree.Expand(top, TVE_EXPAND));
  EXPECT_EQ(tree.GetItemState(top, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
  // The child counts as visible only because its parent was expanded above.
  EXPECT_EQ(tree.GetNextVisibleItem(top), child);
  EXPECT_EQ(tree.GetCount(), 2u);
  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(TreeTest, TheParentsNotificationsReachTheControlsMap) {
  ReflectingTree tree;
  ASSERT_TRUE(tree.Create(WS_VISIBLE, CRect(0, 0, 200, 200), &parent, 5));
  HTREEITEM a = tree.InsertItem("a");
  HTREEITEM b = tree.InsertItem("b");
  tree.SelectItem(a);
  EXPECT_THAT(tree.selections, ::testing::ElementsAre(a));
  // A handler with the default processing: the key still moves the selection.
  tree.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(tree.keysSeen, 1);
  // Down moves from a to b only if OnKeyDown passes the key on to the base class. That move also
  // causes the second reflected notification.
  EXPECT_EQ(tree.GetSelectedItem(), b);
  EXPECT_THAT(tree.selections, ::testing::ElementsAre(a, b));
}

TEST_F(TreeTest, ADialogItemIsSubclassedOnce) {
  // The window comes straight from Windows, so no object is attached to it yet. For a child window
  // the menu argument carries its id, here 1006.
  HWND item = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, parent.m_hWnd,
                              reinterpret_cast<HMENU>(1006), nullptr, nullptr);
  ASSERT_NE(item, nullptr);
  ReflectingTree tree;
  EXPECT_TRUE(tree.SubclassDlgItem(1006, &parent));
  EXPECT_EQ(tree.m_hWnd, item);
  EXPECT_EQ(parent.GetDlgItem(1006), &tree);
  ReflectingTree again;
  // One window can have one permanent object, so the second attempt fails and the first stays
  // attached. Id 77 fails because the parent has no such child.
  EXPECT_FALSE(again.SubclassDlgItem(1006, &parent));
  EXPECT_FALSE(again.SubclassDlgItem(77, &parent));
  tree.SelectItem(tree.InsertItem("x"));
  // Reflection also works for a window that was attached after its creation.
  EXPECT_EQ(tree.selections.size(), 1u);
}

TEST_F(TreeTest, APopupMenuHoldsItsItemsUntilDestroyed) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  // A menu object that already holds a handle refuses a second one, which would leak the first.
  EXPECT_FALSE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 4055, "打开");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, 124, "显示图形");
  // The separator counts as an item, so 124 is at position 2.
  EXPECT_EQ(menu.GetMenuItemCount(), 3u);
  EXPECT_EQ(menu.GetMenuItemID(2), 124u);
  // The handle is kept to ask Windows itself whether the menu is gone.
  HMENU handle = menu.m_hMenu;
  EXPECT_TRUE(menu.DestroyMenu());
  EXPECT_FALSE(IsMenu(handle));
  EXPECT_FALSE(menu.DestroyMenu());
}

}  // namespace
