/*
 * Gives each test a fresh database and plan host, drives the tree view with window messages as a
 * user would, and reads the results back. The input helpers pump the host before they return, so
 * the handlers and the commands they post have run by then. The readers query the tree, the
 * recorded commands and the message boxes at that moment; their lists are copies, so a later
 * change needs a new call. Set-up fills the database before the host opens it, and tear-down goes
 * the other way.
 */
#include "panel_fixture.h"

namespace {

// Run in order, tables before rows. Tools link by number: 直柄 (200, 20) belongs to class 20, 麻花钻,
// which belongs to tool 2, 钻头. Tests depend on the nulls, quotes and "<" among the rows.
const char* const kSchema[] = {
    "CREATE TABLE 机床分类表(机床类别标识 INTEGER, 机床类别名称 TEXT)",
    "CREATE TABLE 夹具分类表(夹具类别标识 INTEGER, 夹具类别名称 TEXT)",
    "CREATE TABLE 量具分类表(量具类别标识 INTEGER, 量具类别名称 TEXT)",
    "CREATE TABLE 刀具分类表(刀具类别标识 INTEGER, 刀具类别名称 TEXT)",
    "CREATE TABLE 工具表(ID INTEGER, 工具 TEXT)",
    "CREATE TABLE 工具分类表(ID INTEGER, TID INTEGER, 类别 TEXT)",
    "CREATE TABLE 工具分组表(ID INTEGER, SID INTEGER, 组别 TEXT)",
    "CREATE TABLE 工具名称表(GID INTEGER, 名称 TEXT, 编号 TEXT, 备注 TEXT)",
    "CREATE TABLE 工序名称表(工序名称 TEXT)",
    "CREATE TABLE 加工方法表(加工方法标识 INTEGER, 加工方法名称 TEXT)",
    "CREATE TABLE 加工表面表(加工表面标识 INTEGER, 加工表面名称 TEXT)",
    "CREATE TABLE 加工关系表(加工方法标识 INTEGER, 加工表面标识 INTEGER)",
    "CREATE TABLE 常用语(Name TEXT, AliaName TEXT)",
    "CREATE TABLE 材料库(材料 TEXT, 牌号 TEXT)",
    "INSERT INTO 机床分类表 VALUES (1, '车床'), (2, '铣床')",
    "INSERT INTO 夹具分类表 VALUES (11, '通用夹具')",
    "INSERT INTO 量具分类表 VALUES (21, '卡尺'), (22, '千分尺')",
    "INSERT INTO 工具表 VALUES (1, '车刀'), (2, '钻头')",
    "INSERT INTO 工具分类表 VALUES (10, 1, '外圆车刀'), (11, 1, '内孔车刀'), (20, 2, '麻花钻')",
    "INSERT INTO 工具分组表 VALUES (100, 10, '焊接式'), (101, 10, '机夹式'), (200, 20, '直柄')",
    "INSERT INTO 工具名称表 VALUES (100, 'YT15车刀', 'T01', '硬质合金'), (100, 'O''Neil刀', NULL, 'A'), "
    "(100, NULL, NULL, NULL), (101, 'YT15车刀', 'T99', NULL), (200, '钻', '', '')",
    "INSERT INTO 工序名称表 VALUES ('车削'), ('铣削'), ('钻孔')",
    "INSERT INTO 加工方法表 VALUES (1, '粗车'), (2, '精车')",
    "INSERT INTO 加工表面表 VALUES (1, '外圆'), (2, '端面')",
    "INSERT INTO 加工关系表 VALUES (1, 1), (2, 2)",
    "INSERT INTO 常用语 VALUES ('车削', 'CX'), ('铣削', NULL), ('a<b', 'x'), ('x'' OR ''1''=''1', 'q')",
    "INSERT INTO 材料库 VALUES ('45钢', 'A'), (NULL, 'B'), ('铝', 'C')",
};

CTreeObj* Node(CTreeObj* parent, const char* name, int classId, int kind, int subId = -1, int expanded = 0) {
  CTreeObj* node = new CTreeObj;
  node->m_strName = name;
  node->m_nClassID = classId;
  node->m_nKind = kind;
  node->m_nSubID = subId;
  node->m_bExpanded = expanded;
  // Appending keeps the order of the calls, which tests rely on with GetHead and GetTail.
  parent->m_children.AddTail(node);
  return node;
}

}  // namespace

void PanelTest::SetUp() {
  db = std::make_unique<testing_support::OdbcDatabase>("panel");
  ASSERT_TRUE(db->LastError().empty()) << db->LastError();
  for (const char* statement : kSchema) ASSERT_TRUE(db->Exec(statement)) << statement << ": " << db->LastError();
  // The globals outlive a test, so they are reset before the host starts; the ordinal calls are
  // cleared again at the end, to drop those made during start-up.
  ShowRegTree = ShowCardTree = 0;
  DmPickCardName.Empty();
  DmPickCardId = DmPickCardPage = 0;
  DmTableName.Empty();
  DmFieldName.Empty();
  DmColumnOfCurCell = nullptr;
  GLClsID = 0;
  korClearCards();
  korSetCardState(1);
  PlanTest::SetUp();
  ASSERT_TRUE(host->document.OpenDatabase(db->ConnectionString().c_str()));
  ASSERT_NE(Tree(), nullptr);
  korClearOrdinalCalls();
}

void PanelTest::TearDown() {
  // The host goes first because its document has the database open.
  PlanTest::TearDown();
  korClearCards();
  db.reset();
}

std::vector<TreeItem> PanelTest::Items(HTREEITEM parent) {
  std::vector<TreeItem> items;
  HTREEITEM item = parent == TVI_ROOT ? TreeView_GetRoot(TreeWindow()) : TreeView_GetChild(TreeWindow(), parent);
  for (; item; item = TreeView_GetNextSibling(TreeWindow(), item)) {
    UINT state = TreeView_GetItemState(TreeWindow(), item, TVIS_BOLD | TVIS_EXPANDED);
    items.push_back({TextOf(item), DataOf(item), Items(item), (state & TVIS_BOLD) != 0, (state & TVIS_EXPANDED) != 0});
  }
  return items;
}

std::vector<std::string> PanelTest::TopTexts() {
  std::vector<std::string> texts;
  for (const TreeItem& item : Items()) texts.push_back(item.text);
  return texts;
}

// Depth first and top down: an item is compared before its children, and the first match wins. The
// text has to be equal as a whole, so a phrase needs its "<alias>"; collapsed branches are
// searched too.
HTREEITEM PanelTest::Find(const std::string& text, HTREEITEM parent) {
  HTREEITEM item = parent == TVI_ROOT ? TreeView_GetRoot(TreeWindow()) : TreeView_GetChild(TreeWindow(), parent);
  for (; item; item = TreeView_GetNextSibling(TreeWindow(), item)) {
    if (TextOf(item) == text) return item;
    if (HTREEITEM below = Find(text, item)) return below;
  }
  return nullptr;
}

std::string PanelTest::TextOf(HTREEITEM item) {
  std::vector<char> text(4096);
  TVITEMA tv = {};
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = text.data();
  tv.cchTextMax = static_cast<int>(text.size());
  SendMessageA(TreeWindow(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
  // The control may point pszText at another buffer, so the vector is not used here.
  return tv.pszText;
}

long PanelTest::DataOf(HTREEITEM item) {
  TVITEMA tv = {};
  tv.mask = TVIF_PARAM;
  tv.hItem = item;
  SendMessageA(TreeWindow(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
  return static_cast<long>(tv.lParam);
}

// TVM_GETITEMRECT expects the item handle in the first bytes of the RECT it fills. It fails for an
// item that is not visible, so callers show it first. With left 20, top 32 and bottom 48 the point
// is (22, 40).
static LPARAM ItemPoint(HWND tree, HTREEITEM item) {
  RECT rect = {};
  *reinterpret_cast<HTREEITEM*>(&rect) = item;
  SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
  return MAKELPARAM(rect.left + 2, (rect.top + rect.bottom) / 2);
}

// The tree's default button handling waits for the release: it is queued first.
void PanelTest::Click(HTREEITEM item) {
  TreeView_EnsureVisible(TreeWindow(), item);
  LPARAM point = ItemPoint(TreeWindow(), item);
  PostMessageA(TreeWindow(), WM_LBUTTONUP, 0, point);
  SendMessageA(TreeWindow(), WM_LBUTTONDOWN, MK_LBUTTON, point);
  host->Pump();
}

void PanelTest::DoubleClick(HTREEITEM item) {
  // A real double click starts with a whole click, so the click's 125 comes before the command of
  // the double click.
  Click(item);
  LPARAM point = ItemPoint(TreeWindow(), item);
  PostMessageA(TreeWindow(), WM_LBUTTONUP, 0, point);
  SendMessageA(TreeWindow(), WM_LBUTTONDBLCLK, MK_LBUTTON, point);
  host->Pump();
}

void PanelTest::RightClick(HTREEITEM item) {
  TreeView_EnsureVisible(TreeWindow(), item);
  LPARAM point = ItemPoint(TreeWindow(), item);
  PostMessageA(TreeWindow(), WM_RBUTTONUP, 0, point);
  SendMessageA(TreeWindow(), WM_RBUTTONDOWN, MK_RBUTTON, point);
  host->Pump();
}

void PanelTest::Key(UINT vk, bool shift) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // Posted key messages do not change the key state, so Shift is set by hand; it must stay set
  // until the pump has run the handlers.
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(keys);
  HWND target = GetFocus() ? GetFocus() : TreeWindow();
  PostMessageA(target, WM_KEYDOWN, vk, 1);
  PostMessageA(target, WM_KEYUP, vk, 0xC0000001);
  host->Pump();
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
}

void PanelTest::Select(HTREEITEM item) {
  TreeView_SelectItem(TreeWindow(), item);
  host->Pump();
}

void PanelTest::ExpandItem(HTREEITEM item) {
  TreeView_Expand(TreeWindow(), item, TVE_EXPAND);
  host->Pump();
}

HWND PanelTest::EditBox() {
  return reinterpret_cast<HWND>(SendMessageA(TreeWindow(), TVM_GETEDITCONTROL, 0, 0));
}

void PanelTest::EndEditWith(const char* text, UINT vk) {
  ASSERT_NE(EditBox(), nullptr);
  SetWindowTextA(EditBox(), text);
  PostMessageA(GetFocus(), WM_KEYDOWN, vk, 1);
  host->Pump();
  // Focus is read again because the key may have closed the edit box: the release goes to the
  // window that has the focus now.
  PostMessageA(GetFocus(), WM_KEYUP, vk, 0xC0000001);
  host->Pump();
}

std::vector<UINT> PanelTest::PostedIds() {
  // Commands still in the queue count too. The list grows until a test clears the recorder.
  host->Pump();
  std::vector<UINT> ids;
  for (const RecordedCommand& c : Commands())
    if (c.posted) ids.push_back(c.id);
  return ids;
}

std::vector<int> PanelTest::OrdinalCalls() {
  int calls[64];
  // The count may exceed the array, so the copy below stops at 64.
  int count = korOrdinalCalls(calls, 64);
  return std::vector<int>(calls, calls + (count < 64 ? count : 64));
}

std::vector<std::string> PanelTest::BoxTexts() {
  std::vector<std::string> texts;
  for (const auto& box : boxes->Boxes()) texts.push_back(box.text);
  return texts;
}

void PanelTest::MakeCardChain() {
  processCard = new CCard("工艺卡", 1, 2);
  processCard->AddPage("续页一", 11, 2);
  processCard->AddPage("续页二", 12, 2);
  processCard->AddPage("续页三", 13, 2);
  // The 0x80 is the flag that keeps this card from being deleted.
  checkCard = new CCard("检验卡", 2, 2, 0x80);
  DmCardChain.AddTail(processCard);
  DmCardChain.AddTail(checkCard);
}

void PanelTest::HandOverDataTree() {
  CTreeObj* part = Node(&dataRoot, "零件", 500, TREEOBJ_KIND_GROUP);
  CTreeObj* shafts = Node(part, "轴类", 501, 0, -1, 1);
  Node(shafts, "光轴", 502, TREEOBJ_KIND_LEAF);
  // Handed over as expanded but without a child, so the tree cannot open it.
  Node(part, "空组", 503, 0, -1, 1);
  Node(&dataRoot, "其他", 600, 0, 0);
  Node(&dataRoot, "隐藏", 700, 0, 1);
  CappdataFromKortoVireoPlan(dataRoot);
}
