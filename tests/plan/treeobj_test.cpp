// The data-tree nodes and the host's inline members that the library exports.
#include "panel_fixture.h"

namespace {

// Checks that deleting a tree node deletes the nodes in its child list, and that members exported
// by a library work when called through their raw addresses. The counter is shared by every
// CountedNode and is raised in the destructor, so it must be zeroed before the deletion that is
// measured. The exports are looked up by mangled name in the loaded VireoPlan.dll and cast to
// function pointers. The last test uses the panel without a tree and takes back the ini entry it
// wrote.
int g_deleted = 0;

struct CountedNode : CTreeObj {
  ~CountedNode() override { ++g_deleted; }
};

// The parent owns the new node through its list, so a caller must not delete it.
CountedNode* AddCounted(CTreeObj* parent) {
  CountedNode* node = new CountedNode;
  parent->m_children.AddTail(node);
  return node;
}

TEST(TreeObjTest, ANewNodeHasNoClassNameOrChildren) {
  CTreeObj node;
  EXPECT_EQ(node.m_nClassID, -1);
  EXPECT_EQ(node.m_nSubID, -1);
  EXPECT_TRUE(node.m_strName.IsEmpty());
  EXPECT_EQ(node.m_nKind, 0);
  EXPECT_EQ(node.m_bExpanded, 0);
  EXPECT_TRUE(node.m_children.IsEmpty());
  EXPECT_EQ(node.GetRuntimeClass(), RUNTIME_CLASS(CObject));
}

TEST(TreeObjTest, DeletingANodeDeletesItsWholeSubtree) {
  CTreeObj* root = new CTreeObj;
  for (int i = 0; i < 3; ++i) {
    CountedNode* child = AddCounted(root);
    AddCounted(child);
    AddCounted(child);
  }
  // Three children with two nodes each make 3 + 6 = 9; the root is a plain CTreeObj and is not
  // counted.
  g_deleted = 0;
  delete root;
  EXPECT_EQ(g_deleted, 9);
}

TEST(TreeObjTest, HandingOverTheRootAnswersOne) {
  CTreeObj root;
  EXPECT_EQ(CappdataFromKortoVireoPlan(root), 1);
}

// With thiscall the first argument is passed as the object pointer, so a member can be called like
// a free function.
typedef CBaseList*(__attribute__((thiscall)) * ChildListMember)(CBase*);
typedef int(__attribute__((thiscall)) * NumberMember)(void*);

TEST(HostInlinesTest, TheLibraryExportsTheHostsInlineMembers) {
  HMODULE plan = GetModuleHandleA("VireoPlan.dll");
  const char* const destructors[] = {"CAttribute", "CColor", "CUcs",  "CSystemInfo", "CLtype",
                                     "CLayer",     "CCommonAttrib", "CArc", "CCircle", "CLine",
                                     "CPot",       "CSolid", "CHatch", "CDimension"};
  for (const char* name : destructors) {
    // The length of the name goes before it: "CUcs" gives "_ZN4CUcsD1Ev", the complete object
    // destructor.
    std::string mangled = "_ZN" + std::to_string(strlen(name)) + name + "D1Ev";
    EXPECT_NE(GetProcAddress(plan, mangled.c_str()), nullptr) << mangled;
  }
  auto baseList = reinterpret_cast<ChildListMember>(GetProcAddress(plan, "_ZN5CBase12GetChildlistEv"));
  auto groupList = reinterpret_cast<ChildListMember>(GetProcAddress(plan, "_ZN6CGroup12GetChildlistEv"));
  auto pageNum = reinterpret_cast<NumberMember>(GetProcAddress(plan, "_ZN5CCard10GetPageNumEv"));
  auto columnNum = reinterpret_cast<NumberMember>(GetProcAddress(plan, "_ZN6CTable12GetColumnNumEv"));
  auto continued = reinterpret_cast<NumberMember>(GetProcAddress(plan, "_ZN7CColumn20GetContinueColumnNumEv"));
  // A missing export gives null, so the test has to stop here before it calls one.
  ASSERT_TRUE(baseList && groupList && pageNum && columnNum && continued);

  CLine line;
  EXPECT_EQ(baseList(&line), nullptr);
  CCard card("卡", 1, 2, 0, 3);
  CCard* page = card.AddPage("页", 3, 2);
  CBaseList* pages = groupList(&card);
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->GetHead(), page);
  EXPECT_EQ(pageNum(&card), 3);
  EXPECT_EQ(pageNum(page), 1);
  CTable table;
  table.m_nColumnNum = 7;
  EXPECT_EQ(columnNum(&table), 7);
  CColumn column;
  column.m_nContinueColumnNum = 4;
  EXPECT_EQ(continued(&column), 4);
}

class DataTreeAbsentTest : public PanelTest {};

TEST_F(DataTreeAbsentTest, BeforeAHandOverNothingIsFoundAndNothingShows) {
  WritePrivateProfileStringA("系统应用信息", "允许写类名", "0", "PlanHost.ini");
  Panel().QueryWorkingProcedure();
  DoubleClick(Find("车削"));
  EXPECT_THAT(PostedIds(), ::testing::ElementsAre(125u));
  cardShowEmptyCardControlBar("车削");
  EXPECT_THAT(TopTexts(), ::testing::ElementsAre("车削", "铣削", "钻孔"));
  // A null value deletes the entry, so later reads don't meet the 0. A failed EXPECT does not
  // leave the test, so this line is still reached.
  WritePrivateProfileStringA("系统应用信息", "允许写类名", nullptr, "PlanHost.ini");
}

}  // namespace
