// CTreeCtrl: the common controls' tree view.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "wnd.h"

// The inline queries and selection calls are thin wrappers that pass a TVGN_ code to GetNextItem
// or Select, so a change to either of those two reaches all of them.
class MFC_API CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)

 public:
  CTreeCtrl();
  ~CTreeCtrl() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT nID);

  HTREEITEM InsertItem(LPCSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  // With its item data.
  HTREEITEM InsertItem(LPCSTR text, HTREEITEM parent, HTREEITEM after, DWORD_PTR data);
  BOOL DeleteItem(HTREEITEM item);
  BOOL DeleteAllItems();
  UINT GetCount() const;

  // The whole text, however long.
  CString GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, LPCSTR text);
  DWORD_PTR GetItemData(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
  UINT GetItemState(HTREEITEM item, UINT stateMask) const;
  BOOL SetItemState(HTREEITEM item, UINT state, UINT stateMask);

  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
  // The first top-level item, or null in an empty tree. Further top-level items follow through
  // GetNextSiblingItem.
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
  HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
  HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
  // Visible here means that no ancestor is collapsed; the item may still be scrolled out of the
  // window.
  HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  // Looks for a real first child, so an item that merely shows an expand button because its
  // children are to be added later counts as childless.
  BOOL ItemHasChildren(HTREEITEM item) const { return GetChildItem(item) != nullptr; }

  BOOL Select(HTREEITEM item, UINT code);
  // Uses the same caret code as GetSelectedItem, so the two agree on what is selected.
  BOOL SelectItem(HTREEITEM item) { return Select(item, TVGN_CARET); }
  BOOL Expand(HTREEITEM item, UINT code);
  BOOL EnsureVisible(HTREEITEM item);
  HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;

  // Label editing: the edit box while one runs.
  CWnd* EditLabel(HTREEITEM item);
  CWnd* GetEditControl() const;
};
