/*
 * Drives the tree in the frame's card bar: a table name selects its contents, the bar is shown or
 * hidden, and card and phrase operations are passed on to the tree. Calls reach the tree from the
 * interpreter's frame pointer through Panel and Tree, and leave it alone while the frame, the
 * panel window or the tree is missing. What the tree stands for is kept in the globals
 * ShowCardTree, ShowRegTree, DmTableName and DmFieldName, which are set before the panel is asked
 * to fill itself.
 */
#include "CardApi.h"

#include "MainFrm.h"
#include "UiInfo.h"
#include "korbase.h"

namespace {

// A result that is not null also guarantees the tree pointer, so callers use m_pTreeCtrl without
// testing it again.
CTreeDlg* Panel() {
  CMainFrame* frame = uiGetMainFrame();
  if (!frame || !frame->m_wndTreeDlg.m_hWnd || !frame->m_wndTreeDlg.m_pTreeCtrl) return nullptr;
  return &frame->m_wndTreeDlg;
}

CCardTreeCtrl* Tree() {
  CTreeDlg* panel = Panel();
  return panel ? panel->m_pTreeCtrl : nullptr;
}

// Of the functions here, it is ShowByTableName with an empty table name that sets both flags; a
// library or the empty tree clears ShowRegTree.
bool CardTreeShown() { return ShowCardTree && ShowRegTree; }

void SetLibraryNames(const CString& tableName, const CString& fieldName) {
  DmTableName = tableName;
  DmFieldName = fieldName;
}

bool IsToolType(CCardTreeCtrl* tree, const CString& name) {
  CStringArray types;
  tree->ReadNameList("SELECT 工具 FROM 工具表", types);
  for (int i = 0; i < types.GetSize(); ++i)
    if (types[i] == name) return true;
  return false;
}

// Shows or hides the frame's card bar; with delay the frame does it, and
// its layout, at its next idle.
void ShowBar(BOOL show, BOOL delay) {
  CMainFrame* frame = uiGetMainFrame();
  if (frame && frame->m_wndCardBar.m_hWnd) frame->ShowControlBar(&frame->m_wndCardBar, show, delay);
}

// The contents for tableName.
void ShowByTableName(const CString& tableName, const CString& fieldName) {
  // The flags change even when there is no panel yet. ShowRegTree is cleared first and set again
  // just in the last branch, for an empty table name.
  ShowRegTree = 0;
  ShowCardTree = 1;
  CTreeDlg* panel = Panel();
  if (!panel) return;
  if (tableName == "工序名称") {
    SetLibraryNames(tableName, fieldName);
    panel->QueryWorkingProcedure();
  } else if (tableName == "加工库") {
    SetLibraryNames(tableName, fieldName);
    panel->QueryMachining();
  } else if (tableName == "常用语") {
    AppWordout();
  } else if (!tableName.IsEmpty()) {
    SetLibraryNames(tableName, fieldName);
    // The tool types are read from the database for this test, so it comes after the fixed table
    // names have been ruled out.
    if (IsToolType(panel->m_pTreeCtrl, DmTableName))
      panel->m_pTreeCtrl->LoadToolCategories(tableName);
    else
      panel->QueryUserKnowledgeLib();
  } else {
    ShowRegTree = 1;
    panel->ShowRegulationTree();
  }
}

}  // namespace

void cardShowCardControlBar(CString tableName, CString fieldName) {
  ShowByTableName(tableName, fieldName);
  ShowBar(TRUE, TRUE);
}

void cardShowCardControlBarFs(CString tableName, CString fieldName) {
  ShowByTableName(tableName, fieldName);
  ShowBar(TRUE, FALSE);
}

void cardShowEmptyCardControlBar(CString selectName) {
  SetLibraryNames("", "");
  ShowCardTree = 1;
  ShowRegTree = 0;
  if (CCardTreeCtrl* tree = Tree()) tree->FillHostTree(selectName);
  ShowBar(TRUE, TRUE);
}

void cardHideCardControlBar() {
  ShowCardTree = 0;
  ShowBar(FALSE, TRUE);
}

void AppWordout() {
  CCardTreeCtrl* tree = Tree();
  if (!tree) return;
  // Redrawing is off while the tree is emptied and refilled, to avoid flicker; the Invalidate
  // afterwards repaints what was held back.
  tree->SetRedraw(FALSE);
  tree->RemoveAll();
  DmTableName = "常用语";
  tree->LoadCommonPhrases();
  tree->SetRedraw(TRUE);
  tree->Invalidate();
}

HTREEITEM cardInsertCardItem(const char* name, unsigned long cardId, unsigned long secondKey, CCard* parentCard,
                             CCard* afterCard) {
  if (CardTreeShown()) {
    CTreeDlg* panel = Panel();
    return panel ? panel->InsertCardItem(name, cardId, secondKey, parentCard, afterCard) : nullptr;
  }
  // With other contents showing, nothing is inserted: the bar switches to the regulation tree and
  // the caller gets null instead of an item.
  cardShowCardControlBar("", "");
  return nullptr;
}

int cardDeleteCardItem(const char* name, unsigned long itemData) {
  CTreeDlg* panel = Panel();
  return CardTreeShown() && panel ? panel->DeleteCardItem(name, itemData, 0) : 0;
}

void cardSetCurCardMark() {
  if (CCardTreeCtrl* tree = Tree()) tree->MarkCurrentCard();
}

unsigned int cardGetCardChildState(CCard* card) {
  CCardTreeCtrl* tree = Tree();
  return tree ? tree->GetCardChildState(card) : 0;
}

int cardQueryCodeByName(CString& name, CString& code) {
  CCardTreeCtrl* tree = Tree();
  return tree ? tree->QueryToolCode(name, code) : 0;
}

void cardEditCardName() {
  CCardTreeCtrl* tree = Tree();
  if (!tree || !tree->m_hCurItem) return;
  // The tree control needs the focus before it can start editing a label.
  tree->SetFocus();
  tree->EditLabel(tree->m_hCurItem);
}

void cardModUserWord() {
  CCardTreeCtrl* tree = Tree();
  if (!tree || !tree->m_hCurItem) return;
  HTREEITEM item = tree->m_hCurItem;
  tree->SetFocus();
  CWnd* edit = tree->EditLabel(item);
  // For a phrase, the edit box opens with the alias in place of the item's label.
  if (edit && tree->GetItemData(item) == CARD_DATA_PHRASE && tree->TakePhrase(item))
    edit->SetWindowText(tree->m_strPhraseAlias);
}

void cardDelUserWord() {
  CCardTreeCtrl* tree = Tree();
  if (!tree || !tree->TakePhrase(tree->m_hCurItem)) return;
  if (!tree->DeletePhrase()) return;
  // The tree is filled again after the deletion, from the table of the current cell's column, or
  // as an empty tree when there is no such table.
  CColumn* column = DmColumnOfCurCell;
  if (column && !column->m_strTableName.IsEmpty())
    cardShowCardControlBar(column->m_strTableName, column->m_strFieldName);
  else
    cardShowEmptyCardControlBar("");
}

void gl_SelectTreeItem(unsigned long data) {
  if (CCardTreeCtrl* tree = Tree()) tree->SelectItemByData(data);
}
