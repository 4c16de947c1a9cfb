/*
 * Wraps the tree-view common control: methods pack their arguments into a structure or message
 * parameters and send them to the window. Items, texts and states live in the control, so nothing
 * is cached here and Create must succeed first.
 */
#include "mfc/treectrl.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

CTreeCtrl::CTreeCtrl() = default;
CTreeCtrl::~CTreeCtrl() = default;

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT nID) {
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_TREEVIEW_CLASSES};
  // Registers the tree-view class, without which CreateEx could not create the window.
  InitCommonControlsEx(&icc);
  return CreateEx(0, WC_TREEVIEWA, "", style | WS_CHILD, rect, parent, nID);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, HTREEITEM parent, HTREEITEM after) {
  return InsertItem(text, parent, after, 0);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, HTREEITEM parent, HTREEITEM after, DWORD_PTR data) {
  TVINSERTSTRUCTA insert = {};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  // The mask tells the control which fields to read; the other item fields stay zero.
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = const_cast<LPSTR>(text ? text : "");
  insert.item.lParam = static_cast<LPARAM>(data);
  return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item) {
  return SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)) != 0;
}

// Deleting TVI_ROOT removes every item.
BOOL CTreeCtrl::DeleteAllItems() { return DeleteItem(TVI_ROOT); }

UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
  CString text;
  for (int size = 256;; size *= 2) {
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = text.GetBuffer(size);
    tv.cchTextMax = size;
    // Ends the buffer in advance, so a failed request yields an empty string.
    tv.pszText[0] = 0;
    BOOL got = SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv)) != 0;
    // The control writes into its own copy when it has one.
    if (got && tv.pszText != text.GetBuffer(0)) {
      text.ReleaseBuffer(0);
      text = tv.pszText;
      return text;
    }
    text.ReleaseBuffer();
    // Text that fills the buffer may be cut off: 255 characters in 256 bytes lead to another try
    // with 512.
    if (!got || text.GetLength() < size - 1) return text;
  }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCSTR text) {
  TVITEMA tv = {};
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = const_cast<LPSTR>(text ? text : "");
  return SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&tv)) != 0;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  TVITEMA tv = {};
  tv.mask = TVIF_PARAM;
  tv.hItem = item;
  SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
  // The structure starts zeroed, so a failed request returns 0, the same as an item whose data is
  // 0.
  return static_cast<DWORD_PTR>(tv.lParam);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
  TVITEMA tv = {};
  tv.mask = TVIF_PARAM;
  tv.hItem = item;
  tv.lParam = static_cast<LPARAM>(data);
  return SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&tv)) != 0;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT stateMask) const {
  TVITEMA tv = {};
  tv.mask = TVIF_STATE;
  tv.hItem = item;
  tv.stateMask = stateMask;
  SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
  // Drops bits outside the request that the control may have filled in.
  return tv.state & stateMask;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT stateMask) {
  TVITEMA tv = {};
  tv.mask = TVIF_STATE;
  tv.hItem = item;
  tv.state = state;
  // Only bits in the mask change. State 0 with mask TVIS_BOLD clears bold and leaves the rest
  // alone.
  tv.stateMask = stateMask;
  return SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&tv)) != 0;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
  // A code such as TVGN_ROOT ignores item, while TVGN_CHILD and TVGN_NEXT start from it.
  return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

BOOL CTreeCtrl::Select(HTREEITEM item, UINT code) {
  return SendMessage(TVM_SELECTITEM, code, reinterpret_cast<LPARAM>(item)) != 0;
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
  return SendMessage(TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)) != 0;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM item) {
  // FALSE isn't necessarily a failure: the control also answers zero when it scrolled nothing or
  // had to expand a parent.
  return SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item)) != 0;
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
  TVHITTESTINFO hit = {};
  // The point is in client coordinates; null comes back when no item is there.
  hit.pt = point;
  HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  if (flags) *flags = hit.flags;
  return item;
}

CWnd* CTreeCtrl::EditLabel(HTREEITEM item) {
  // The tree needs the focus for editing to start. The result is null if it doesn't, and otherwise
  // may be a temporary wrapper that lasts until DeleteTempMap.
  return FromHandle(reinterpret_cast<HWND>(SendMessage(TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(item))));
}

CWnd* CTreeCtrl::GetEditControl() const {
  return FromHandle(reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL)));
}
