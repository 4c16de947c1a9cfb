// The card tree: items of the regulation, the picked card, the commands and
// menus it offers, the delete rule, renames and the marked card.
#include "panel_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Item data packs two CCard arguments: the third in the high word, the second in the low one. Page
// 续页二, made with 12 and 2, has 2 * 65536 + 12 = 131084.
const long kProcessData = 2 * 65536 + 1;
const long kCheckData = 2 * 65536 + 2;

class CardTreeTest : public PanelTest {
 protected:
  void ShowCards() {
    cardShowCardControlBar("", "");
    // Calls made while the tree is filled are dropped here, so later lists hold only what the
    // tested action called.
    korClearOrdinalCalls();
  }
  // Looks at the panel's own style bit, so a hidden parent does not matter as it would with
  // IsWindowVisible. Enter and Esc close a dialog by default, which the rename test has to rule
  // out.
  bool PanelOpen() { return IsWindow(Panel().m_hWnd) && (Panel().GetStyle() & WS_VISIBLE); }
};

TEST_F(CardTreeTest, TheRegulationShowsEachCardWithItsPages) {
  MakeCardChain();
  ShowCards();
  EXPECT_EQ(ShowRegTree, 1);
  EXPECT_EQ(ShowCardTree, 1);
  std::vector<TreeItem> items = Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "工艺卡");
  EXPECT_EQ(items[0].data, kProcessData);
  ASSERT_EQ(items[0].children.size(), 3u);
  EXPECT_EQ(items[0].children[1].text, "续页二");
  EXPECT_EQ(items[0].children[1].data, 2 * 65536 + 12);
  EXPECT_EQ(items[1].text, "检验卡");
  EXPECT_TRUE(items[1].children.empty());
  EXPECT_FALSE(items[0].bold);

  const char* pages[] = {"续页一", "续页二", "续页三"};
  for (int page = 1; page <= 3; ++page) {
    // The page number counts from 1 for pages and is 0 for a top-level card. Name, data and page
    // must all agree: 续页二 asked for as page 1 gives null.
    HTREEITEM item = Panel().GetCardItem(pages[page - 1], 2 * 65536 + 10 + page, page);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(TextOf(item), pages[page - 1]);
  }
  EXPECT_EQ(Panel().GetCardItem("续页二", 2 * 65536 + 12, 1), nullptr);
  EXPECT_EQ(Panel().GetCardItem(nullptr, kProcessData, 0), nullptr);
  EXPECT_EQ(Panel().GetCardItem("工艺卡", kProcessData, 0), Find("工艺卡"));

  // Selecting picks the card with its page.
  Select(Find("续页二"));
  EXPECT_EQ(std::string(DmPickCardName), "续页二");
  EXPECT_EQ(DmPickCardId, 2 * 65536 + 12);
  EXPECT_EQ(DmPickCardPage, 2);
  EXPECT_EQ(Tree()->m_hCurItem, Find("续页二"));
}

TEST_F(CardTreeTest, AnEmptyRegulationMarksNothing) {
  DmCurCard = nullptr;
  ShowCards();
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(Tree()->m_hMarkedItem, nullptr);
}

TEST_F(CardTreeTest, TheCurrentCardIsBold) {
  MakeCardChain();
  DmCurCard = processCard;
  ShowCards();
  EXPECT_TRUE(Items()[0].bold);
  // AddPage makes the card and InsertCardItem its tree item; both are needed before the mark can
  // move there. With no item to insert after, it lands last, at child index 3.
  DmCurCard = processCard->AddPage("续页四", 14, 2);
  Panel().InsertCardItem("续页四", 14, 2, processCard, nullptr);
  cardSetCurCardMark();
  EXPECT_FALSE(Items()[0].bold);
  EXPECT_TRUE(Items()[0].children[3].bold);
  EXPECT_EQ(Tree()->m_hMarkedItem, Find("续页四"));
  ShowRegTree = 0;  // no card tree shown: nothing changes
  DmCurCard = checkCard;
  cardSetCurCardMark();
  EXPECT_FALSE(Items()[1].bold);
}

TEST_F(CardTreeTest, CardItemsAreInsertedAndDeletedWhereTheirCardsAre) {
  MakeCardChain();
  ShowCards();
  CCard stranger("外人", 9, 9);
  // A parent that is not in the chain inserts nothing, while a null parent means a new top-level
  // item.
  EXPECT_EQ(cardInsertCardItem("新卡", 5, 2, &stranger, nullptr), nullptr);
  EXPECT_EQ(Items().size(), 2u);
  HTREEITEM appended = cardInsertCardItem("新卡", 5, 2, nullptr, nullptr);
  ASSERT_NE(appended, nullptr);
  EXPECT_EQ(TopTexts().back(), "新卡");
  EXPECT_EQ(DataOf(appended), 2 * 65536 + 5);
  CCard* first = static_cast<CCard*>(processCard->GetChildlist()->GetHead());
  // The new item goes after the page given, 续页一, so it gets child index 1.
  HTREEITEM page = cardInsertCardItem("插页", 6, 2, processCard, first);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Items()[0].children[1].text, "插页");

  EXPECT_EQ(cardDeleteCardItem("续页一", 2 * 65536 + 11), 0);  // pages are not top-level items
  EXPECT_EQ(cardDeleteCardItem("新卡", 2 * 65536 + 5), 1);
  EXPECT_THAT(TopTexts(), ElementsAre("工艺卡", "检验卡"));
  EXPECT_EQ(Panel().DeleteCardItem("续页一", 2 * 65536 + 11, 1), 1);
  EXPECT_EQ(Items()[0].children.size(), 3u);
  EXPECT_EQ(Items()[0].children[0].text, "插页");

  // With a library shown the card tree comes back instead.
  Panel().QueryWorkingProcedure();
  ShowRegTree = 0;
  // The tree is rebuilt from the chain, which has no card for 新卡, so the call returns null and
  // only the two chain cards appear.
  EXPECT_EQ(cardInsertCardItem("新卡", 5, 2, nullptr, nullptr), nullptr);
  EXPECT_EQ(ShowRegTree, 1);
  EXPECT_THAT(TopTexts(), ElementsAre("工艺卡", "检验卡"));
  EXPECT_EQ(cardDeleteCardItem("工艺卡", kProcessData), 1);
  ShowRegTree = 0;
  // 检验卡 is still in the tree; with ShowRegTree at 0 nothing is deleted.
  EXPECT_EQ(cardDeleteCardItem("检验卡", kCheckData), 0);
}

struct DeleteCase {
  const char* name;
  int cards;       // cards in the chain: 0, 1 or 2
  const char* item;
  bool posts;
};

TEST_F(CardTreeTest, DeleteFollowsTheDeleteRule) {
  // A top-level card needs a second card in the chain and no flag (检验卡 was made with 0x80); a page
  // posts the command even when its card is the only one or is flagged.
  const DeleteCase cases[] = {
      {"no cards", 0, "工艺卡", false},
      {"the only card", 1, "工艺卡", false},
      {"a page of the only card", 1, "续页一", true},
      {"one of two cards", 2, "工艺卡", true},
      {"a flagged card", 2, "检验卡", false},
      {"a page of a flagged card", 2, "附页", true},
  };
  for (const DeleteCase& c : cases) {
    korClearCards();
    MakeCardChain();
    checkCard->AddPage("附页", 21, 2);
    ShowCards();
    // The chain is cut after the tree was filled, so the item can still be selected while the
    // count is 0 or 1.
    if (c.cards < 2) DmCardChain.RemoveTail();
    if (c.cards < 1) DmCardChain.RemoveTail();
    host->frame->m_recorder.Clear();
    Select(Find(c.item));
    korClearOrdinalCalls();
    Key(VK_DELETE);
    if (c.posts)
      EXPECT_THAT(PostedIds(), ElementsAre(4052u)) << c.name;
    else
      EXPECT_THAT(PostedIds(), IsEmpty()) << c.name;
    // Call 56 comes first in each case; 52 follows only when the chain holds two cards.
    std::vector<int> expected = {56};
    if (c.cards > 1) expected.push_back(52);
    EXPECT_EQ(OrdinalCalls(), expected) << c.name;
    // The removed cards are still owned by the fixture's pointers.
    if (c.cards < 2 && !DmCardChain.Find(checkCard)) DmCardChain.AddTail(checkCard);
    // The tail went back first, then the head, so the chain has its old order and the next
    // korClearCards meets both cards.
    if (c.cards < 1 && !DmCardChain.Find(processCard)) DmCardChain.AddHead(processCard);
  }
}

TEST_F(CardTreeTest, TheCardStateCheckRunsBeforeOpening) {
  MakeCardChain();
  ShowCards();
  korSetCardState(0);
  DoubleClick(Find("续页三"));
  EXPECT_EQ(std::string(DmPickCardName), "续页三");
  EXPECT_EQ(DmPickCardPage, 3);
  EXPECT_THAT(PostedIds(), ElementsAre(4055u));
  EXPECT_THAT(OrdinalCalls(), ElementsAre(56, 65, 55));

  host->frame->m_recorder.Clear();
  korClearOrdinalCalls();
  // With state 1 each opening makes call 56 alone; under state 0 it was followed by 65 and 55.
  korSetCardState(1);
  Select(Find("工艺卡"));
  Key(VK_RETURN);
  // Down reaches 续页一 and not 检验卡 because the double click above had to open the branch to show
  // 续页三.
  Key(VK_DOWN, true);  // a move with Shift opens the card it picked
  EXPECT_EQ(std::string(DmPickCardName), "续页一");
  EXPECT_THAT(PostedIds(), ElementsAre(4055u, 4055u));
  EXPECT_THAT(OrdinalCalls(), ElementsAre(56, 56));
}

TEST_F(CardTreeTest, ShiftRightExpandsTheCurrentCard) {
  MakeCardChain();
  ShowCards();
  Select(Find("工艺卡"));
  EXPECT_EQ(cardGetCardChildState(processCard), 0u);
  Key(VK_RIGHT, true);
  EXPECT_TRUE(Items()[0].expanded);
  EXPECT_EQ(cardGetCardChildState(processCard), 1u);
  EXPECT_EQ(cardGetCardChildState(checkCard), 0u);
  ShowCardTree = 0;
  EXPECT_EQ(cardGetCardChildState(processCard), 0u);
}

TEST_F(CardTreeTest, TheContextMenuOffersTheCardCommandsToTheView) {
  MakeCardChain();
  ShowCards();
  Select(Find("检验卡"));
  RightClick(Find("工艺卡"));  // the menu is for the selected item
  ASSERT_EQ(host->view->m_shownMenus.size(), 1u);
  const ShownMenu& menu = host->view->m_shownMenus[0];
  EXPECT_EQ(menu.owner, host->view->m_hWnd);
  std::vector<std::pair<UINT, std::string>> expected = {
      {4055, "打开"}, {4056, "打印"}, {0, ""}, {4050, "添加卡片续页"}, {4066, "直接卡片续页"},
      {38232, "插入统计卡片"}, {0, ""}, {4063, "借用卡片内容"}};
  EXPECT_EQ(menu.items, expected);  // the flagged card cannot be deleted
  EXPECT_EQ(std::string(DmPickCardName), "检验卡");

  Select(Find("续页一"));
  RightClick(Find("续页一"));
  ASSERT_EQ(host->view->m_shownMenus.size(), 2u);
  // Up to here the list is the one for the flagged card; the page adds 4052 at its end.
  expected.push_back({4052, "删除卡片"});
  EXPECT_EQ(host->view->m_shownMenus[1].items, expected);
  EXPECT_THAT(OrdinalCalls(), ElementsAre(56, 52, 56, 52));
}

TEST_F(CardTreeTest, EnterCommitsARenameOnceAndEscDropsIt) {
  MakeCardChain();
  ShowCards();
  Select(Find("工艺卡"));
  cardEditCardName();
  // A commit changes three places: the item, the card and DmPickCardName.
  EndEditWith("新名", VK_RETURN);
  EXPECT_EQ(EditBox(), nullptr);
  EXPECT_TRUE(PanelOpen());
  EXPECT_EQ(TextOf(Tree()->m_hCurItem), "新名");
  EXPECT_EQ(std::string(processCard->m_strName), "新名");
  EXPECT_EQ(std::string(DmPickCardName), "新名");
  EXPECT_THAT(PostedIds(), IsEmpty());  // its Enter opens nothing
  // With no edit box open, the same key opens the card.
  Key(VK_RETURN);
  EXPECT_THAT(PostedIds(), ElementsAre(4055u));

  cardEditCardName();
  EndEditWith("又一名", VK_ESCAPE);
  EXPECT_EQ(EditBox(), nullptr);
  EXPECT_TRUE(PanelOpen());
  EXPECT_EQ(std::string(processCard->m_strName), "新名");
  EXPECT_EQ(TextOf(Find("新名")), "新名");
}

TEST_F(CardTreeTest, FillersLeaveNothingCurrent) {
  MakeCardChain();
  DmCurCard = processCard;
  ShowCards();
  // Gives the current item a value beside the marked one. Refilling removes the items both handles
  // name, so both must become null, and the edit commands then find nothing to edit.
  Select(Find("检验卡"));
  ASSERT_NE(Tree()->m_hMarkedItem, nullptr);
  Panel().QueryWorkingProcedure();
  EXPECT_EQ(Tree()->m_hCurItem, nullptr);
  EXPECT_EQ(Tree()->m_hMarkedItem, nullptr);
  cardEditCardName();
  cardModUserWord();
  EXPECT_EQ(EditBox(), nullptr);
}

TEST_F(CardTreeTest, ResizingMovesTheTreeInsideTheMargin) {
  RECT client;
  MoveWindow(Panel().m_hWnd, 0, 0, 200, 300, TRUE);
  GetClientRect(Panel().m_hWnd, &client);
  RECT tree;
  GetWindowRect(TreeWindow(), &tree);
  // Mapping 2 points converts the whole RECT from screen to client coordinates, so its sides can
  // be compared with the 5 pixel margin.
  MapWindowPoints(nullptr, Panel().m_hWnd, reinterpret_cast<POINT*>(&tree), 2);
  EXPECT_EQ(tree.left, 5);
  EXPECT_EQ(tree.top, 5);
  EXPECT_EQ(tree.right, client.right - 5);
  EXPECT_EQ(tree.bottom, client.bottom - 5);
  EXPECT_EQ(Panel().m_pTreeWnd, static_cast<CWnd*>(Tree()));
  EXPECT_TRUE(Panel().IsKindOf(RUNTIME_CLASS(CDialog)));
  EXPECT_STREQ(Panel().GetRuntimeClass()->m_lpszClassName, "CTreeDlg");
}

}  // namespace
