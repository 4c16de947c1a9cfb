// The card API's routing, the library trees' picks and menus, the host's
// data tree, and the phrases: their aliases and deletions hit the row of the
// item acted on.
#include "panel_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class LibraryTest : public PanelTest {
 protected:
  std::string EditText() {
    char text[512] = {};
    GetWindowTextA(EditBox(), text, sizeof(text));
    return text;
  }
  // Reads the table through the fixture's own database object, not through the host, so it tells
  // what was really stored. In rowid order index 0 is 车削, 1 is 铣削, 2 is a<b and 3 is the name with
  // quotes.
  std::vector<testing_support::OdbcRow> Phrases() { return db->Query("SELECT Name, AliaName FROM 常用语 ORDER BY rowid"); }
  // A null value removes the key; the file would otherwise keep the setting after the test.
  void SetProfile(const char* value) {
    WritePrivateProfileStringA("系统应用信息", "允许写类名", value, "PlanHost.ini");
  }
};

struct RouteCase {
  const char* table;
  const char* field;
  std::vector<std::string> top;
  // DmTableName after the call. The cases share one panel and run in order: the last one passes an
  // empty table and expects 材料库, left there by the case before it.
  const char* tableAfter;
  int regTree;
};

TEST_F(LibraryTest, TheTableNameChoosesTheContents) {
  MakeCardChain();
  // The lists follow the rows in kSchema: 加工库 joins method and surface through 加工关系表, a phrase
  // without an alias shows its name alone, and the 材料库 row with a null 材料 is left out.
  const RouteCase cases[] = {
      {"工序名称", "名称", {"车削", "铣削", "钻孔"}, "工序名称", 0},
      {"加工库", "方法", {"粗车外圆", "精车端面"}, "加工库", 0},
      {"常用语", "", {"车削<CX>", "铣削", "a<b<x>", "x' OR '1'='1<q>"}, "常用语", 0},
      {"钻头", "", {"麻花钻"}, "钻头", 0},
      {"材料库", "材料", {"45钢", "铝"}, "材料库", 0},
      {"", "", {"工艺卡", "检验卡"}, "材料库", 1},
  };
  for (const RouteCase& c : cases) {
    cardShowCardControlBar(c.table, c.field);
    EXPECT_EQ(TopTexts(), c.top) << c.table;
    EXPECT_EQ(std::string(DmTableName), c.tableAfter) << c.table;
    EXPECT_EQ(ShowRegTree, c.regTree) << c.table;
    EXPECT_EQ(ShowCardTree, 1) << c.table;
  }
  EXPECT_EQ(std::string(DmFieldName), "材料");
  cardShowCardControlBarFs("工序名称", "名称");
  EXPECT_EQ(TopTexts().size(), 3u);
  cardHideCardControlBar();
  EXPECT_EQ(ShowCardTree, 0);
  EXPECT_THAT(BoxTexts(), IsEmpty());
  EXPECT_TRUE(db->CanWrite());
}

TEST_F(LibraryTest, ALeftClickPublishesTheItemsData) {
  AppWordout();
  Click(Find("车削<CX>"));
  EXPECT_EQ(std::string(DmPickCardName), "车削");
  EXPECT_EQ(std::string(Tree()->m_strPhraseName), "车削");
  EXPECT_EQ(std::string(Tree()->m_strPhraseAlias), "CX");
  EXPECT_EQ(GLClsID, 60000);
  EXPECT_THAT(PostedIds(), ElementsAre(125u));

  Click(Find("a<b<x>"));  // the row's own name, "<" and all
  EXPECT_EQ(std::string(DmPickCardName), "a<b");
  EXPECT_EQ(std::string(Tree()->m_strPhraseAlias), "x");

  host->frame->m_recorder.Clear();
  // Gives the item data -1, so the click below publishes its name and -1 but posts no 125. The
  // struct is static because its address is used after the lambda has ended.
  TreeView_SetItem(TreeWindow(), [this] {
    static TVITEMA tv = {};
    tv.mask = TVIF_PARAM;
    tv.hItem = Find("铣削");
    tv.lParam = -1;
    return &tv;
  }());
  Click(Find("铣削"));
  EXPECT_EQ(GLClsID, -1);
  EXPECT_EQ(std::string(DmPickCardName), "铣削");
  EXPECT_THAT(PostedIds(), IsEmpty());
  RightClick(Find("铣削"));  // no class: no menu
  EXPECT_TRUE(host->view->m_shownMenus.empty());
  Select(Find("车削<CX>"));
  RightClick(Find("车削<CX>"));
  ASSERT_EQ(host->view->m_shownMenus.size(), 1u);
  EXPECT_EQ(host->view->m_shownMenus[0].items,
            (std::vector<std::pair<UINT, std::string>>{{124, "显示图形"}}));
}

TEST_F(LibraryTest, ADoubleClickAcceptsWhatTheProfileAllows) {
  HandOverDataTree();
  // The row must be in before the query fills the tree: it gives the library an item named like
  // the leaf 光轴 that HandOverDataTree made. 车削 has no such leaf.
  ASSERT_TRUE(db->Exec("INSERT INTO 工序名称表 VALUES ('光轴')"));
  SetProfile("0");
  Panel().QueryWorkingProcedure();
  DoubleClick(Find("车削"));  // names no leaf of the data tree
  DoubleClick(Find("光轴"));
  EXPECT_THAT(PostedIds(), ElementsAre(125u, 125u, 4059u));  // the clicks pick, one double click accepts
  EXPECT_EQ(std::string(DmPickCardName), "光轴");

  // With "1" the leaf no longer matters: 车削, refused above, posts 4059 after the 125 of its click.
  SetProfile("1");
  host->frame->m_recorder.Clear();
  DoubleClick(Find("车削"));
  EXPECT_THAT(PostedIds(), ElementsAre(125u, 4059u));
  EXPECT_EQ(Tree()->m_hCurItem, Find("车削"));
  SetProfile(nullptr);

  host->frame->m_recorder.Clear();
  Key(VK_RETURN);
  EXPECT_THAT(PostedIds(), ElementsAre(4060u));
}

TEST_F(LibraryTest, TheHostsDataTreeShowsByClassWithItsExpandedFlags) {
  Panel().QueryWorkingProcedure();
  cardShowEmptyCardControlBar("");  // nothing handed over: the tree stays
  EXPECT_THAT(TopTexts(), ElementsAre("车削", "铣削", "钻孔"));

  HandOverDataTree();
  DmTableName = "x";
  cardShowEmptyCardControlBar("");
  EXPECT_EQ(std::string(DmTableName), "");
  EXPECT_EQ(ShowRegTree, 0);
  // Of the three top-level nodes handed over, 零件 with sub id -1 shows under GLClsID 0 and 600, 其他
  // under 600 but not 0, and 隐藏 with sub id 1 under neither.
  std::vector<TreeItem> items = Items();
  ASSERT_EQ(items.size(), 1u);  // GLClsID 0 picks no top-level class
  EXPECT_EQ(items[0].text, "零件");
  EXPECT_EQ(items[0].data, 500);
  ASSERT_EQ(items[0].children.size(), 2u);
  EXPECT_TRUE(items[0].children[0].expanded);
  EXPECT_EQ(items[0].children[0].children[0].text, "光轴");
  // The nodes are the fixture's own, so the panel writes the open state back into the host's tree.
  // 轴类 and 空组 were both handed over with the flag at 1; showing the tree sets 空组 to 0.
  CTreeObj* part = static_cast<CTreeObj*>(dataRoot.m_children.GetHead());
  CTreeObj* shafts = static_cast<CTreeObj*>(part->m_children.GetHead());
  CTreeObj* empty = static_cast<CTreeObj*>(part->m_children.GetTail());
  EXPECT_EQ(shafts->m_bExpanded, 1);  // it really opened
  EXPECT_EQ(empty->m_bExpanded, 0);   // no children: it could not
  Select(Find("轴类"));
  Key(VK_LEFT);  // the user closes it
  EXPECT_FALSE(Items()[0].children[0].expanded);
  EXPECT_EQ(shafts->m_bExpanded, 0);

  GLClsID = 600;
  cardShowEmptyCardControlBar("零件");  // found: selected and opened
  EXPECT_THAT(TopTexts(), ElementsAre("零件", "其他"));
  EXPECT_EQ(TreeView_GetSelection(TreeWindow()), Find("零件"));
  EXPECT_TRUE(Items()[0].expanded);

  TreeView_SelectItem(TreeWindow(), nullptr);
  cardShowEmptyCardControlBar("光轴");  // a leaf is no branch: filled, nothing selected
  EXPECT_THAT(TopTexts(), ElementsAre("零件", "其他"));
  EXPECT_EQ(TreeView_GetSelection(TreeWindow()), nullptr);

  // Selects by item data; a value that matches no item, such as 12345, leaves the selection alone.
  gl_SelectTreeItem(600);
  EXPECT_EQ(TreeView_GetSelection(TreeWindow()), Find("其他"));
  gl_SelectTreeItem(12345);
  EXPECT_EQ(TreeView_GetSelection(TreeWindow()), Find("其他"));
}

TEST_F(LibraryTest, AliasesAreStoredForTheEditedPhrase) {
  AppWordout();
  Click(Find("车削<CX>"));
  cardModUserWord();
  EXPECT_EQ(EditText(), "CX");  // the alias alone
  EndEditWith("CHE", VK_RETURN);
  EXPECT_EQ(TextOf(Tree()->m_hCurItem), "车削<CHE>");
  EXPECT_EQ(Phrases()[0], (testing_support::OdbcRow{"车削", "CHE"}));
  EXPECT_THAT(PostedIds(), ElementsAre(125u));  // the Enter accepted nothing

  // Keys move the current item; the edit is for the phrase it reached.
  Key(VK_DOWN);
  // Row 0 was the last one clicked; the two moves lead over row 1 to row 2. An update keyed to the
  // clicked phrase would change 车削 instead.
  Key(VK_DOWN);
  ASSERT_EQ(TextOf(Tree()->m_hCurItem), "a<b<x>");
  cardModUserWord();
  EndEditWith("y", VK_RETURN);
  EXPECT_EQ(TextOf(Find("a<b<y>")), "a<b<y>");
  EXPECT_EQ(Phrases()[2], (testing_support::OdbcRow{"a<b", "y"}));
  Key(VK_DOWN);
  cardModUserWord();
  // Put into the SQL text unescaped, this name would make the condition true for each row; row 1
  // keeping its null alias shows that it does not.
  EndEditWith("1", VK_RETURN);
  EXPECT_EQ(Phrases()[3], (testing_support::OdbcRow{"x' OR '1'='1", "1"}));
  EXPECT_EQ(Phrases()[1], (testing_support::OdbcRow{"铣削", std::nullopt}));

  // Esc drops the edit; an item that is no phrase keeps its text.
  cardModUserWord();
  EndEditWith("z", VK_ESCAPE);
  EXPECT_EQ(Phrases()[3][1], "1");
  // This library also has an item 铣削. The edit opens with its whole text, and the phrase of the
  // same name must keep its null alias.
  Panel().QueryWorkingProcedure();
  Click(Find("铣削"));
  cardModUserWord();
  EXPECT_EQ(EditText(), "铣削");
  EndEditWith("改", VK_RETURN);
  EXPECT_EQ(TextOf(Find("铣削")), "铣削");
  EXPECT_EQ(Phrases()[1], (testing_support::OdbcRow{"铣削", std::nullopt}));
  EXPECT_TRUE(db->CanWrite());
}

TEST_F(LibraryTest, DeletionsHitTheRowOfTheItemActedOn) {
  // The counts below: 4 rows and these 2 make 6; 铣削 gone leaves 5, the two quoted names 3, the
  // long name 2, and the last deletion only 车削.
  std::string longName(300, 'n');
  ASSERT_TRUE(db->Exec("INSERT INTO 常用语 VALUES (?, 'L')", {longName}));
  ASSERT_TRUE(db->Exec("INSERT INTO 常用语 VALUES (char(3585) || '料', 'T')"));  // outside code page 936
  AppWordout();
  Click(Find("车削<CX>"));
  Key(VK_DOWN);  // to 铣削, by key
  host->frame->m_recorder.Clear();
  Key(VK_DELETE);
  EXPECT_THAT(PostedIds(), ElementsAre(4064u));
  EXPECT_EQ(std::string(Tree()->m_strPhraseName), "铣削");
  cardDelUserWord();  // no current cell: the host's data tree, not handed over
  EXPECT_EQ(db->Query("SELECT COUNT(*) FROM 常用语 WHERE Name = '铣削'")[0][0], "0");
  EXPECT_EQ(db->Query("SELECT COUNT(*) FROM 常用语")[0][0], "5");

  for (const char* quoted : {"x' OR '1'='1<q>", "a<b<x>"}) {
    Select(Find(quoted));
    cardDelUserWord();
  }
  EXPECT_EQ(db->Query("SELECT COUNT(*) FROM 常用语")[0][0], "3");

  CColumn cell;
  cell.m_strTableName = "常用语";
  // With a cell set, a deletion reloads the tree from the cell's table, which the two items left
  // at top level confirm.
  DmColumnOfCurCell = &cell;
  Select(Find(longName + "<L>"));
  cardDelUserWord();  // refreshes the cell's library
  EXPECT_EQ(db->Query("SELECT COUNT(*) FROM 常用语 WHERE length(Name) = 300")[0][0], "0");
  EXPECT_EQ(TopTexts().size(), 2u);
  // Taken by position, since char(3585) has no form in code page 936 and the item's text cannot be
  // given as a literal. The deletion must still reach its row.
  Select(TreeView_GetNextSibling(TreeWindow(), TreeView_GetRoot(TreeWindow())));
  cardDelUserWord();
  EXPECT_THAT(db->Query("SELECT Name FROM 常用语"), ElementsAre(testing_support::OdbcRow{"车削"}));

  // A phrase that is gone already deletes nothing and refreshes nothing.
  Select(Find("车削<CX>"));
  ASSERT_TRUE(db->Exec("DELETE FROM 常用语"));
  DmColumnOfCurCell = nullptr;
  cardDelUserWord();
  EXPECT_THAT(TopTexts(), ElementsAre("车削<CX>"));
  EXPECT_THAT(BoxTexts(), IsEmpty());
  EXPECT_TRUE(db->CanWrite());
}

TEST_F(LibraryTest, UpdatesAndDeletionsFailSilently) {
  AppWordout();
  Click(Find("车削<CX>"));
  // Closes only the host's connection: both statements fail, while Phrases() still reads the table
  // through the fixture and finds the old alias CX.
  host->document.m_pConnection->Close();
  cardModUserWord();
  EndEditWith("N", VK_RETURN);
  EXPECT_EQ(TextOf(Tree()->m_hCurItem), "车削<N>");  // the item keeps its new text
  cardDelUserWord();
  EXPECT_THAT(TopTexts(), ElementsAre("车削<N>", "铣削", "a<b<x>", "x' OR '1'='1<q>"));
  EXPECT_THAT(BoxTexts(), IsEmpty());
  EXPECT_EQ(Phrases()[0], (testing_support::OdbcRow{"车削", "CX"}));
}

}  // namespace
