/*
 * Runs one tree control in two modes, chosen by ShowRegTree: a tree of cards with their pages as
 * children, or a library tree whose item data tells what each row is. Handlers let the base class
 * move the selection first, then copy the selected item into shared state (the DmPick globals,
 * GLClsID, the phrase members) and hand a command id to PostCommand instead of doing the work
 * here. That state must be set before the command is posted. Library levels are filled on first
 * expansion, and item handles are cached in members that RemoveAll resets.
 */
#include "CardTreeCtrl.h"

#include "KorView.h"
#include "UiInfo.h"
#include "internal.h"
#include "korbase.h"
#include "tree_nodes.h"

// Holds the item data of the library row clicked last; FillHostTree uses it to choose which top
// nodes to show.
long GLClsID = 0;

namespace {

enum {
  ID_OPEN_CARD = 4055,
  ID_PRINT_CARD = 4056,
  ID_ADD_PAGE = 4050,
  ID_DIRECT_PAGE = 4066,
  ID_INSERT_STATISTICS = 38232,
  ID_BORROW_CARD = 4063,
  ID_DELETE_CARD = 4052,
  ID_LIBRARY_ACCEPT_CLICK = 4059,
  ID_LIBRARY_ACCEPT_KEY = 4060,
  ID_DELETE_PHRASE = 4064,
  ID_LIBRARY_PICK = 125,
  ID_SHOW_FIGURE = 124,
};

bool CardTreeShown() { return ShowRegTree != 0; }

// Before the handlers open, delete or offer a card.
void CheckCardState() {
  if (korCardState56() == 0) {
    korCardState65();
    korCardState55();
  }
}

// With several cards, one flagged 0x80 is refused as a whole (page 0) while its pages pass. When a
// single card is left, only its pages pass, and an empty chain gives false.
bool PickedCardDeletable() {
  int cards = DmCardChain.GetCount();
  if (cards > 1) {
    // The picked id packs two numbers: 0x00020005 is looked up as id 5 with second key 2.
    CCard* card = korFindCard(DmPickCardName, DmPickCardId & 0xFFFF, (DmPickCardId >> 16) & 0xFFFF, DmPickCardPage);
    return card && (card->m_byFlag != 0x80 || DmPickCardPage > 0);
  }
  return cards == 1 && DmPickCardPage > 0;
}

bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

// The text parts of a phrase item: up to the first "<", and from there up to
// the next ">" without further "<".
void SplitPhraseText(const CString& text, CString& name, CString& alias) {
  int open = text.Find('<');
  if (open < 0) {
    name = text;
    alias.Empty();
    return;
  }
  name = text.Left(open);
  alias.Empty();
  // For "bolt<M8>" the name is "bolt" and the alias "M8"; "a<b<c>d" gives the alias "bc". A
  // missing ">" lets the alias run to the end of the text.
  for (int i = open + 1; i < text.GetLength() && text[i] != '>'; ++i) {
    if (text[i] == '<') continue;
    alias += text[i];
    // Both bytes of a double-byte character are copied together, so a trail byte is never tested
    // as a bracket.
    if (IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.GetLength()) alias += text[++i];
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CCardTreeCtrl, CTreeCtrl)
  ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnSelChanged)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_RBUTTONDOWN()
  ON_NOTIFY_REFLECT(TVN_ITEMEXPANDED, OnItemExpanded)
  ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, OnItemExpanding)
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CCardTreeCtrl::CCardTreeCtrl() : m_bEnterHandled(0), m_hMarkedItem(nullptr), m_hCurItem(nullptr) {}
CCardTreeCtrl::~CCardTreeCtrl() = default;

void CCardTreeCtrl::PostCommand(UINT id) { plan::PostCommand(id); }

// Name, id and page are set together because korFindCard needs all of them to find the card again.
// The item must not be null.
void CCardTreeCtrl::PickCard(HTREEITEM item) {
  DmPickCardName = GetItemText(item);
  DmPickCardId = static_cast<long>(GetItemData(item));
  DmPickCardPage = GetItemPage(item);
}

// Returns FALSE and leaves the phrase members unchanged unless the item is a phrase row.
BOOL CCardTreeCtrl::TakePhrase(HTREEITEM item) {
  if (!item || GetItemData(item) != CARD_DATA_PHRASE) return FALSE;
  auto row = m_phraseRows.find(item);
  // A stored row keeps name and alias apart, so a name that itself contains "<" survives;
  // splitting the displayed text is the fallback.
  if (row != m_phraseRows.end()) {
    m_bstrPhraseName = row->second.name;
    m_strPhraseName = static_cast<const char*>(row->second.name);
    m_strPhraseAlias = static_cast<const char*>(row->second.alias);
  } else {
    SplitPhraseText(GetItemText(item), m_strPhraseName, m_strPhraseAlias);
    m_bstrPhraseName = static_cast<LPCSTR>(m_strPhraseName);
  }
  return TRUE;
}

void CCardTreeCtrl::RemoveAll() {
  DeleteAllItems();
  // The map and both cached handles refer to the deleted items. Resetting them after the deletion
  // also discards a handle that a selection notification may have stored meanwhile.
  m_phraseRows.clear();
  m_hCurItem = nullptr;
  m_hMarkedItem = nullptr;
}

// Top-level items are page 0 and children count from 1, so the third child is page 3. FindCardItem
// counts the same way.
int CCardTreeCtrl::GetItemPage(HTREEITEM item) {
  HTREEITEM parent = GetParentItem(item);
  if (!parent) return 0;
  int page = 1;
  for (HTREEITEM child = GetChildItem(parent); child && child != item; child = GetNextSiblingItem(child)) ++page;
  return page;
}

// Keyboard moves reach the pick through here, which is why OnKeyUp can post commands without
// picking again. When nothing is selected, the previous pick and handle stay.
void CCardTreeCtrl::OnSelChanged(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  HTREEITEM item = GetSelectedItem();
  if (!item) return;
  if (CardTreeShown()) PickCard(item);
  m_hCurItem = item;
}

void CCardTreeCtrl::OnLButtonDown(UINT flags, CPoint point) {
  CTreeCtrl::OnLButtonDown(flags, point);
  // The handler works from the selection, not from the point, so a click that leaves the selection
  // alone picks the same item again.
  HTREEITEM item = GetSelectedItem();
  if (!item) return;
  m_hCurItem = item;
  if (CardTreeShown()) {
    PickCard(item);
    return;
  }
  EnsureVisible(item);
  DmPickCardName = GetItemText(item);
  DWORD data = static_cast<DWORD>(GetItemData(item));
  // A phrase row is offered by its bare name, without the alias shown in the item text.
  if (data == CARD_DATA_PHRASE && TakePhrase(item)) DmPickCardName = m_strPhraseName;
  GLClsID = static_cast<long>(data);
  if (data != CARD_DATA_NO_CLASS) PostCommand(ID_LIBRARY_PICK);
}

// The message stops here; the base class handler is not called.
void CCardTreeCtrl::OnLButtonUp(UINT, CPoint) {}

void CCardTreeCtrl::OnLButtonDblClk(UINT flags, CPoint point) {
  CTreeCtrl::OnLButtonDblClk(flags, point);
  HTREEITEM item = GetSelectedItem();
  if (CardTreeShown()) {
    if (!item) return;
    CheckCardState();
    PickCard(item);
    PostCommand(ID_OPEN_CARD);
    return;
  }
  CWinApp* app = AfxGetApp();
  // The setting defaults to 0, which accepts only texts found as a leaf of the data tree; another
  // value accepts the text of any row.
  int anyItem = app ? static_cast<int>(app->GetProfileInt("系统应用信息", "允许写类名", 0)) : 0;
  if (!item) return;
  CString text = GetItemText(item);
  if (anyItem == 0 && !plan::FindLeafNode(plan::DataTreeRoot(), text)) return;
  m_hCurItem = item;
  DmPickCardName = text;
  if (GetItemData(item) == CARD_DATA_PHRASE && TakePhrase(item)) DmPickCardName = m_strPhraseName;
  PostCommand(ID_LIBRARY_ACCEPT_CLICK);
}

void CCardTreeCtrl::OnKeyDown(UINT nChar, UINT repeat, UINT flags) {
  // Shift+Right opens the branch before the base class sees the key; the key-up with Shift still
  // down then opens the card.
  if (CardTreeShown() && nChar == VK_RIGHT && ShiftDown() && m_hCurItem && ItemHasChildren(m_hCurItem))
    Expand(m_hCurItem, TVE_EXPAND);
  CTreeCtrl::OnKeyDown(nChar, repeat, flags);
}

void CCardTreeCtrl::OnKeyUp(UINT nChar, UINT repeat, UINT flags) {
  CTreeCtrl::OnKeyUp(nChar, repeat, flags);
  if (CardTreeShown()) {
    switch (nChar) {
      case VK_RETURN:
        // EndLabelEdit sets this flag, so the release of the Enter that closed the edit box is
        // swallowed once and does not also open a card.
        if (m_bEnterHandled) {
          m_bEnterHandled = 0;
          return;
        }
        CheckCardState();
        PostCommand(ID_OPEN_CARD);
        return;
      case VK_DELETE:
        CheckCardState();
        if (PickedCardDeletable()) PostCommand(ID_DELETE_CARD);
        return;
      case VK_UP:
      case VK_DOWN:
      case VK_LEFT:
      case VK_RIGHT:
        // Plain arrows only move the selection; with Shift held, the card just reached is opened
        // as well.
        if (!ShiftDown()) return;
        CheckCardState();
        PostCommand(ID_OPEN_CARD);
        return;
      default:
        return;
    }
  }
  // Without a current item the data counts as 0, and Enter still posts its command.
  DWORD data = m_hCurItem ? static_cast<DWORD>(GetItemData(m_hCurItem)) : 0;
  if (nChar == VK_RETURN) {
    if (m_bEnterHandled)
      m_bEnterHandled = 0;
    else
      PostCommand(ID_LIBRARY_ACCEPT_KEY);
  } else if (nChar == VK_DELETE && data == CARD_DATA_PHRASE) {
    TakePhrase(m_hCurItem);  // the host's deletion acts on this row
    PostCommand(ID_DELETE_PHRASE);
  }
}

void CCardTreeCtrl::OnRButtonDown(UINT flags, CPoint point) {
  CTreeCtrl::OnRButtonDown(flags, point);
  // The menu concerns the selected item, whichever row lies under the pointer.
  HTREEITEM item = GetSelectedItem();
  if (!item) return;
  CPoint screen = point;
  ClientToScreen(&screen);
  CMenu menu;
  menu.CreatePopupMenu();
  if (CardTreeShown()) {
    CheckCardState();
    // The pick must come before the menu is built, since PickedCardDeletable reads it to decide on
    // the delete entry.
    PickCard(item);
    m_hCurItem = item;
    menu.AppendMenu(MF_STRING, ID_OPEN_CARD, "打开");
    menu.AppendMenu(MF_STRING, ID_PRINT_CARD, "打印");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_ADD_PAGE, "添加卡片续页");
    menu.AppendMenu(MF_STRING, ID_DIRECT_PAGE, "直接卡片续页");
    menu.AppendMenu(MF_STRING, ID_INSERT_STATISTICS, "插入统计卡片");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_BORROW_CARD, "借用卡片内容");
    if (PickedCardDeletable()) menu.AppendMenu(MF_STRING, ID_DELETE_CARD, "删除卡片");
  } else {
    if (GetItemData(item) == CARD_DATA_NO_CLASS) return;
    menu.AppendMenu(MF_STRING, ID_SHOW_FIGURE, "显示图形");
  }
  // The view owns the menu, so the chosen command goes there and not to the tree.
  menu.TrackPopupMenu(TPM_LEFTALIGN, screen.x, screen.y, uiGetView());
}

void CCardTreeCtrl::OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  if (CardTreeShown()) return;
  HTREEITEM item = reinterpret_cast<NMTREEVIEWA*>(pNMHDR)->itemNew.hItem;
  HTREEITEM child = GetChildItem(item);
  // A lone "Branch_1" child is a placeholder that gives an unloaded item something to expand. Once
  // it is replaced, this test fails and the level is not loaded again.
  if (!child || GetItemText(child) != "Branch_1") return;
  // The rows are exchanged before the branch opens, so the placeholder is never left among the
  // real ones.
  DeleteItem(child);
  LoadLevel(item);
}

void CCardTreeCtrl::LoadLevel(HTREEITEM item) {
  DWORD data = static_cast<DWORD>(GetItemData(item));
  if (data == CARD_DATA_OPERATIONS) {
    LoadOperationNames(item);
  } else if (data == CARD_DATA_MACHINING) {
    LoadMachiningMethods(item);
  } else if (data >= CARD_DATA_TOOL_TYPE_FIRST && data <= CARD_DATA_TOOL_TYPE_LAST) {
    // The offset turns the item data into a type number: 88003, if inside the range, passes 3.
    LoadTypeCategories(item, static_cast<int>(data) - 88000);
  } else {
    HTREEITEM parent = GetParentItem(item);
    // The parent's data decides between the two loaders. An item without a parent gets groups, as
    // does one whose parent holds a negative value, because the unsigned comparison makes that
    // large.
    if (parent && static_cast<DWORD>(GetItemData(parent)) <= 80000)
      LoadToolNames(item, static_cast<int>(data));
    else
      LoadToolGroups(item, static_cast<int>(data));
  }
}

// The notification comes for collapsing as well as expanding, so inverting the flag keeps it in
// step with the item. Nodes are found by text, and AddHostNode has to allow for this inversion
// while it fills the tree.
void CCardTreeCtrl::OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  if (CardTreeShown()) return;
  HTREEITEM item = reinterpret_cast<NMTREEVIEWA*>(pNMHDR)->itemNew.hItem;
  if (CTreeObj* node = plan::FindBranchNode(plan::DataTreeRoot(), GetItemText(item)))
    node->m_bExpanded = !node->m_bExpanded;
}

void CCardTreeCtrl::OnSetFocus(CWnd* oldWnd) { CTreeCtrl::OnSetFocus(oldWnd); }

void CCardTreeCtrl::OnKillFocus(CWnd* newWnd) {
  CTreeCtrl::OnKillFocus(newWnd);
  if (ShowCardTree && ShowRegTree && m_hMarkedItem) EnsureVisible(m_hMarkedItem);
}
