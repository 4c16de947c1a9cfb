// The host's data tree in the panel, and selections by text and by data.
#include "CardTreeCtrl.h"
#include "tree_nodes.h"

// Returns 0 when there is nothing to show, leaving the old items in place; 1 when filled and any
// requested name was selected; -1 when filled but the name was not found.
int CCardTreeCtrl::FillHostTree(CString selectName) {
  CTreeObj* root = plan::DataTreeRoot();
  if (!root || root->m_children.IsEmpty()) return 0;
  SetRedraw(FALSE);
  RemoveAll();
  for (POSITION pos = root->m_children.GetHeadPosition(); pos;) {
    CTreeObj* node = static_cast<CTreeObj*>(root->m_children.GetNext(pos));
    // Groups are shown whatever their class; other nodes need the class in GLClsID and a sub-id of
    // 0.
    if (node->m_nKind == TREEOBJ_KIND_GROUP || (node->m_nClassID == GLClsID && node->m_nSubID == 0))
      AddHostNode(node, TVI_ROOT);
  }
  SetRedraw(TRUE);
  if (selectName.IsEmpty()) return 1;
  for (HTREEITEM top = GetRootItem(); top; top = GetNextSiblingItem(top))
    if (SelectBranchByText(top, selectName)) return 1;
  return -1;
}

void CCardTreeCtrl::AddHostNode(CTreeObj* node, HTREEITEM parent) {
  HTREEITEM item = InsertItem(node->m_strName, parent, TVI_LAST);
  SetItemData(item, static_cast<DWORD_PTR>(node->m_nClassID));
  // Children go in before the expansion below, since an item without children cannot open.
  for (POSITION pos = node->m_children.GetHeadPosition(); pos;)
    AddHostNode(static_cast<CTreeObj*>(node->m_children.GetNext(pos)), item);
  if (node->m_nKind != TREEOBJ_KIND_LEAF && node->m_bExpanded == 1) {
    // The expansion's notification inverts the flag of the node with this
    // name already; the flag ends at 1 only when the item really opened.
    Expand(item, TVE_EXPAND);
    node->m_bExpanded = !node->m_bExpanded;
  }
}

// Searches depth first and takes the first match that has children; a childless item with the same
// text is passed over.
BOOL CCardTreeCtrl::SelectBranchByText(HTREEITEM item, const char* text) {
  if (GetItemText(item) == text && ItemHasChildren(item)) {
    SelectItem(item);
    Expand(item, TVE_EXPAND);
    EnsureVisible(item);
    return TRUE;
  }
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
    if (SelectBranchByText(child, text)) return TRUE;
  return FALSE;
}

int CCardTreeCtrl::SelectItemByData(unsigned long data) {
  if (GetCount() == 0) return -1;
  // This walk follows the opened rows, so items inside collapsed branches are not found. An empty
  // tree gives -1, no match 0.
  for (HTREEITEM item = GetRootItem(); item; item = GetNextVisibleItem(item)) {
    if (static_cast<unsigned long>(GetItemData(item)) == data) {
      Select(item, TVGN_CARET);
      Expand(item, TVE_EXPAND);
      return 1;
    }
  }
  return 0;
}
