// The library trees: every filler's item formats, the lazy levels, the
// database's failures and the statements left behind.
#include "panel_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Data value that AppWordout gives its items; the phrase test checks it on each one.
const long kPhrase = 60000;

// Pairs a filler with the rows expected from it, in display order. The filler is a pointer to
// member, so one loop can run it on the panel.
struct CategoryCase {
  int (CTreeDlg::*filler)();
  std::vector<std::pair<std::string, long>> items;
};

TEST_F(PanelTest, CategoryLibrariesShowNamesWithIdsAndAPlaceholder) {
  const CategoryCase cases[] = {
      {&CTreeDlg::QueryMachineTool, {{"车床", 1}, {"铣床", 2}}},
      {&CTreeDlg::QueryClamp, {{"通用夹具", 11}}},
      {&CTreeDlg::QueryMeasure, {{"卡尺", 21}, {"千分尺", 22}}},
  };
  for (const CategoryCase& c : cases) {
    // No clearing is needed between fillers: a filler that finds rows replaces the previous items,
    // which the exact size check relies on.
    EXPECT_EQ((Panel().*c.filler)(), 1);
    std::vector<TreeItem> items = Items();
    ASSERT_EQ(items.size(), c.items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].text, c.items[i].first);
      EXPECT_EQ(items[i].data, c.items[i].second);
      // The one child is what makes an unloaded item expandable. Expansion looks for this text to
      // decide whether the level still has to be read.
      ASSERT_EQ(items[i].children.size(), 1u);
      EXPECT_EQ(items[i].children[0].text, "Branch_1");
    }
  }
  // 刀具分类表 has no rows: the gauges stay.
  EXPECT_EQ(Panel().QueryKnife(), 1);
  // The filler returned 1 although it listed nothing, so the result does not tell whether the tree
  // changed.
  EXPECT_THAT(TopTexts(), ElementsAre("卡尺", "千分尺"));
  EXPECT_THAT(BoxTexts(), IsEmpty());
  // Checked after the last filler: in SQLite a SELECT that is still open keeps a read lock, which
  // can hold up a writer.
  EXPECT_TRUE(db->CanWrite());
}

TEST_F(PanelTest, OperationsMachiningPhrasesAndKnowledgeHaveTheirFormats) {
  Panel().QueryWorkingProcedure();
  EXPECT_THAT(TopTexts(), ElementsAre("车削", "铣削", "钻孔"));
  EXPECT_EQ(Items()[0].data, 0);

  Panel().QueryMachining();
  EXPECT_THAT(TopTexts(), ElementsAre("粗车外圆", "精车端面"));

  // AppWordout sets DmTableName itself, while QueryUserKnowledgeLib below reads the table and
  // column that the caller put into DmTableName and DmFieldName.
  AppWordout();
  EXPECT_EQ(std::string(DmTableName), "常用语");
  // The format is name<code>; an item may also come without the bracketed part, as 铣削 does.
  // Brackets and quotes inside a name are shown unchanged.
  EXPECT_THAT(TopTexts(), ElementsAre("车削<CX>", "铣削", "a<b<x>", "x' OR '1'='1<q>"));
  for (const TreeItem& item : Items()) EXPECT_EQ(item.data, kPhrase);

  DmTableName = "材料库";
  DmFieldName = "材料";
  Panel().QueryUserKnowledgeLib();
  EXPECT_THAT(TopTexts(), ElementsAre("45钢", "铝"));
  EXPECT_THAT(BoxTexts(), IsEmpty());
  EXPECT_TRUE(db->CanWrite());
}

TEST_F(PanelTest, LongTextsStayWhole) {
  std::string name(300, 'n'), surface(200, 's');
  ASSERT_TRUE(db->Exec("INSERT INTO 常用语 VALUES (?, ?)", {name, std::string(10, 'a')}));
  ASSERT_TRUE(db->Exec("INSERT INTO 加工方法表 VALUES (3, ?)", {std::string(200, 'm')}));
  ASSERT_TRUE(db->Exec("INSERT INTO 加工表面表 VALUES (3, ?)", {surface}));
  // The relation row joins method 3 to surface 3. Without it the two long texts would not meet in
  // one machining item.
  ASSERT_TRUE(db->Exec("INSERT INTO 加工关系表 VALUES (3, 3)"));
  AppWordout();
  // 300 + 1 + 10 + 1 = 312 characters; the machining text below is 200 + 200 = 400, joined without
  // a separator.
  EXPECT_EQ(TopTexts().back(), name + "<" + std::string(10, 'a') + ">");
  Panel().QueryMachining();
  EXPECT_EQ(TopTexts().back(), std::string(200, 'm') + surface);
}

TEST_F(PanelTest, ToolLevelsLoadOnceWhenExpanded) {
  // A known tool type puts its categories at the top level, so they have no parent item whose data
  // could guide the expansion.
  cardShowCardControlBar("车刀", "");
  std::vector<TreeItem> categories = Items();
  ASSERT_EQ(categories.size(), 2u);
  EXPECT_EQ(categories[0].text, "外圆车刀");
  EXPECT_EQ(categories[0].data, 10);
  EXPECT_EQ(categories[1].text, "内孔车刀");

  // A category without a parent: its groups.
  HTREEITEM outer = Find("外圆车刀");
  ExpandItem(outer);
  std::vector<TreeItem> groups = Items(outer);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].text, "焊接式");
  EXPECT_EQ(groups[0].data, 100);
  EXPECT_EQ(groups[0].children[0].text, "Branch_1");

  // Under a category (data 80000 or less): the tool names, NULLs as nothing.
  HTREEITEM welded = Find("焊接式");
  ExpandItem(welded);
  std::vector<TreeItem> names = Items(welded);
  ASSERT_EQ(names.size(), 3u);
  // The format is name[code][material], and the brackets stay when a value is missing: a row of
  // NULLs becomes "[][]".
  EXPECT_EQ(names[0].text, "YT15车刀[T01][硬质合金]");
  EXPECT_EQ(names[1].text, "O'Neil刀[][A]");
  EXPECT_EQ(names[2].text, "[][]");
  EXPECT_EQ(names[0].data, 0);

  // The first expansion replaced the placeholder with the names. The second finds a real first
  // child and loads nothing, so the count stays 3 instead of growing.
  TreeView_Expand(TreeWindow(), welded, TVE_COLLAPSE);
  ExpandItem(welded);
  EXPECT_EQ(Items(welded).size(), 3u);
  EXPECT_THAT(BoxTexts(), IsEmpty());
  EXPECT_TRUE(db->CanWrite());
}

// Items made by hand, as the loaders make them.
HTREEITEM AddItem(HWND tree, HTREEITEM parent, const char* text, long data) {
  // Only the members named in the mask are used. The tree copies the text, so the caller's string
  // need not outlive the call, and TVI_LAST keeps the call order that the tests index by.
  TVINSERTSTRUCTA insert = {};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = const_cast<char*>(text);
  insert.item.lParam = data;
  return TreeView_InsertItem(tree, &insert);
}

// Gives the item the single "Branch_1" child that marks its level as not loaded yet, and returns
// the item, not the child.
HTREEITEM AddPlaceholderItem(HWND tree, HTREEITEM parent, const char* text, long data) {
  HTREEITEM item = AddItem(tree, parent, text, data);
  AddItem(tree, item, "Branch_1", 0);
  return item;
}

// The item's own data selects the level for 90000, 90001 and 88001. For a category the parent's
// data decides, so the same kind of item is tried under a tool type and under -1.
TEST_F(PanelTest, ExpansionLoadsTheLevelThatTheDataNames) {
  Panel().RemoveAllTreeItem();
  HWND tree = TreeWindow();
  HTREEITEM operations = AddPlaceholderItem(tree, TVI_ROOT, "工序", 90000);
  HTREEITEM machining = AddPlaceholderItem(tree, TVI_ROOT, "加工", 90001);
  HTREEITEM type = AddPlaceholderItem(tree, TVI_ROOT, "车刀类", 88001);
  HTREEITEM noClass = AddPlaceholderItem(tree, TVI_ROOT, "无类", -1);
  HTREEITEM underType = AddPlaceholderItem(tree, type, "外圆", 10);
  HTREEITEM underNoClass = AddPlaceholderItem(tree, noClass, "麻花", 20);
  // Has the same data, 10, as the category under the tool type, so only its first child can be
  // what keeps it from loading.
  HTREEITEM other = AddItem(tree, TVI_ROOT, "别的", 10);
  AddItem(tree, other, "已有", 0);

  ExpandItem(other);  // a first child that is no placeholder: nothing loads
  EXPECT_EQ(Items(other).size(), 1u);
  ExpandItem(operations);
  EXPECT_EQ(Items(operations).size(), 3u);
  ExpandItem(machining);
  EXPECT_EQ(Items(machining)[0].text, "粗车外圆");
  ExpandItem(underType);  // a category under a tool type: its groups
  EXPECT_EQ(Items(underType)[0].text, "焊接式");
  ExpandItem(underNoClass);  // under data -1: groups as well
  EXPECT_EQ(Items(underNoClass)[0].text, "直柄");
  EXPECT_EQ(Items(type)[1].text, "外圆");  // beside the placeholder until the type is expanded
  // Leaves the placeholder as the type's sole child, so both categories counted below come from
  // the load.
  TreeView_DeleteItem(tree, underType);
  ExpandItem(type);  // a tool type: the categories of tool 88001 - 88000
  std::vector<TreeItem> categories = Items(type);
  ASSERT_EQ(categories.size(), 2u);
  EXPECT_EQ(categories[0].text, "外圆车刀");
  EXPECT_TRUE(db->CanWrite());
}

TEST_F(PanelTest, ToolCodesAreLookedUpByBoundName) {
  CString code = "unchanged";
  CString name = "YT15车刀";
  EXPECT_EQ(cardQueryCodeByName(name, code), 1);
  // Three outcomes follow: a match returns 1 and writes the code, a match without a code returns 1
  // and empties the string, and no match returns 0 and leaves the string alone.
  EXPECT_EQ(std::string(code), "T01");  // the first of the two rows
  name = "O'Neil刀";
  EXPECT_EQ(cardQueryCodeByName(name, code), 1);
  EXPECT_EQ(std::string(code), "");
  code = "unchanged";
  // Pasted into the SQL text this would match every row; as a bound value it is just a name that
  // no row has.
  name = "x' OR '1'='1";
  EXPECT_EQ(cardQueryCodeByName(name, code), 0);
  EXPECT_EQ(std::string(code), "unchanged");
  EXPECT_THAT(BoxTexts(), IsEmpty());
  EXPECT_TRUE(db->CanWrite());
}

TEST_F(PanelTest, DatabaseErrorsShowOneMessageAndKeepTheItems) {
  // Fills the tree first, so that the failing queries have items to keep.
  Panel().QueryWorkingProcedure();
  ASSERT_TRUE(db->Exec("DROP TABLE 机床分类表"));
  Panel().QueryMachineTool();  // a missing table
  EXPECT_THAT(BoxTexts(), ElementsAre("建立数据库查询失败"));
  EXPECT_THAT(TopTexts(), ElementsAre("车削", "铣削", "钻孔"));

  boxes->Clear();
  DmTableName = "材料库";
  DmFieldName = "没有的列";
  Panel().QueryUserKnowledgeLib();  // a missing column
  EXPECT_THAT(BoxTexts(), ElementsAre("建立数据库查询失败"));
  EXPECT_THAT(TopTexts(), ElementsAre("车削", "铣削", "钻孔"));

  boxes->Clear();
  // Rows 21 and 22 are read, the NULL in row 23 ends the reading, and row 24 is not reached.
  // Unlike a query that fails at once, this one has already removed the operations.
  ASSERT_TRUE(db->Exec("INSERT INTO 量具分类表 VALUES (23, NULL), (24, '塞规')"));
  Panel().QueryMeasure();  // a NULL name: the items read before it stay
  EXPECT_THAT(BoxTexts(), ElementsAre("建立数据库查询失败"));
  EXPECT_THAT(TopTexts(), ElementsAre("卡尺", "千分尺"));
  EXPECT_TRUE(db->CanWrite());

  boxes->Clear();
  CString name = "YT15车刀", code = "kept";
  host->document.m_pConnection->Close();  // a closed connection
  // The filler returns 1 even on failure, whereas the code lookup reports it with 0; each shows
  // its own message box.
  EXPECT_EQ(Panel().QueryWorkingProcedure(), 1);
  EXPECT_EQ(cardQueryCodeByName(name, code), 0);
  EXPECT_EQ(std::string(code), "kept");
  EXPECT_THAT(BoxTexts(), ElementsAre("建立数据库查询失败", "建立数据库查询失败"));
  EXPECT_THAT(TopTexts(), ElementsAre("卡尺", "千分尺"));
}

TEST_F(PanelTest, NamesThatCannotBeDelimitedAreNotRun) {
  Panel().QueryWorkingProcedure();
  // The "]" would close a bracketed identifier early and turn the rest into SQL, so such a name is
  // refused with the usual query message.
  DmTableName = "材料库]; DROP TABLE 常用语; --";
  DmFieldName = "材料";
  Panel().QueryUserKnowledgeLib();
  EXPECT_THAT(BoxTexts(), ElementsAre("建立数据库查询失败"));
  DmTableName = "材料库";
  DmFieldName = "材料] FROM 常用语 --";
  Panel().QueryUserKnowledgeLib();
  // The boxes were not cleared in between, so two means one for each refused name.
  EXPECT_EQ(BoxTexts().size(), 2u);
  // The four phrases are still there, so neither name had its embedded SQL carried out.
  EXPECT_EQ(db->Query("SELECT COUNT(*) FROM 常用语")[0][0], "4");
  EXPECT_THAT(TopTexts(), ElementsAre("车削", "铣削", "钻孔"));
}

TEST_F(PanelTest, WithTheConnectionClosedNoToolTypeIsKnown) {
  // With an open connection the same call lists the tool's categories, as
  // ToolLevelsLoadOnceWhenExpanded shows.
  host->document.m_pConnection->Close();
  cardShowCardControlBar("车刀", "");
  // Not a tool type, so the user knowledge library, whose query fails.
  EXPECT_EQ(std::string(DmTableName), "车刀");
  // A single box: failing to recognise the tool type adds no message of its own.
  EXPECT_THAT(BoxTexts(), ElementsAre("建立数据库查询失败"));
}

}  // namespace
