// The host with its card and library panel over a SQLite database that the
// test writes, a card chain, a host data tree, and input posted to the tree
// the way the user gives it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "korbase.h"
#include "odbc_database.h"
#include "plan_fixture.h"

// An item of the panel's tree as the user sees it.
struct TreeItem {
  std::string text;
  long data;
  std::vector<TreeItem> children;
  bool bold;
  bool expanded;
};

class PanelTest : public PlanTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  CTreeDlg& Panel() { return host->frame->m_wndTreeDlg; }
  CCardTreeCtrl* Tree() { return Panel().m_pTreeCtrl; }
  HWND TreeWindow() { return Tree()->m_hWnd; }

  // The tree's items, top level first (children whether expanded or not).
  std::vector<TreeItem> Items(HTREEITEM parent = TVI_ROOT);
  std::vector<std::string> TopTexts();
  // The first item with that text, depth first; NULL when none.
  HTREEITEM Find(const std::string& text, HTREEITEM parent = TVI_ROOT);
  std::string TextOf(HTREEITEM item);
  long DataOf(HTREEITEM item);

  // Input on the tree's window, handled before they return.
  void Click(HTREEITEM item);
  void DoubleClick(HTREEITEM item);
  void RightClick(HTREEITEM item);
  void Key(UINT vk, bool shift = false);
  void Select(HTREEITEM item);
  void ExpandItem(HTREEITEM item);

  // The running label edit's box, or NULL.
  HWND EditBox();
  // Types text into the running label edit and ends it with the key, as the
  // user does: key down and key up go to the window with the focus.
  void EndEditWith(const char* text, UINT vk);

  std::vector<UINT> PostedIds();
  std::vector<int> OrdinalCalls();
  std::vector<std::string> BoxTexts();

  // Two cards: "工艺卡" (id 1, key 2) with the pages "续页一" to "续页三"
  // (ids 11 to 13) and "检验卡" (id 2, key 2, flag 0x80).
  void MakeCardChain();
  CCard* processCard = nullptr;
  CCard* checkCard = nullptr;

  // The data tree: "零件" (group, class 500) > "轴类" (class 501, expanded)
  // > "光轴" (leaf, 502); "空组" (class 503, expanded, no children); "其他"
  // (class 600, second id 0); "隐藏" (class 700, second id 1).
  void HandOverDataTree();
  CTreeObj dataRoot;

  std::unique_ptr<testing_support::OdbcDatabase> db;
};
