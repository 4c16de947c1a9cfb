// The tree control of the card and library panel: picks cards and library
// items for the host's commands, loads library levels on demand, shows the
// host's data tree and edits card names and phrase aliases in place.
#pragma once
#include <mfc/mfc.h>

#include <comdef.h>

#include <map>

#include "PlanApi.h"

class CCard;

// Item data of library items.
enum : DWORD {
  CARD_DATA_PHRASE = 60000,
  CARD_DATA_OPERATIONS = 90000,
  CARD_DATA_MACHINING = 90001,
  CARD_DATA_TOOL_TYPE_FIRST = 80000,
  CARD_DATA_TOOL_TYPE_LAST = 89999,
  CARD_DATA_NO_CLASS = 0xFFFFFFFF,
};

// Item data of the last library item picked with the left button.
PLAN_DATA long GLClsID;

class CCardTreeCtrl : public CTreeCtrl {
 public:
  CCardTreeCtrl();
  ~CCardTreeCtrl() override;

  HTREEITEM FindCardItem(const char* name, unsigned long itemData, unsigned long page);
  int GetItemPage(HTREEITEM item);
  void MarkCurrentCard();
  unsigned GetCardChildState(CCard* card);
  void EndLabelEdit();
  int FillHostTree(CString selectName);
  int SelectItemByData(unsigned long data);
  // Deletes every item; nothing is current or marked afterwards.
  void RemoveAll();

  // Library statements (on the host document's connection).
  void LoadToolCategories(CString toolName);
  void LoadCommonPhrases();
  void LoadTypeCategories(HTREEITEM item, int typeId);
  void LoadToolGroups(HTREEITEM item, int categoryId);
  void LoadToolNames(HTREEITEM item, int groupId);
  void LoadOperationNames(HTREEITEM item);
  void LoadMachiningMethods(HTREEITEM item);
  int QueryToolCode(CString& name, CString& code);
  void UpdatePhraseAlias(CString alias);
  // 1 when a row was deleted, else 0.
  int DeletePhrase();
  void ReadNameList(CString statement, CStringArray& names);

  // The phrase that `item` shows becomes the one the phrase operations act
  // on; FALSE when the item is no phrase.
  BOOL TakePhrase(HTREEITEM item);
  // Fills the tree from the library statement `query`: the whole tree
  // (parent NULL) or one level under parent; `drawing` is switched off meanwhile.
  struct Query;
  void Fill(const Query& query, HTREEITEM parent, CWnd* drawing);

  int m_bEnterHandled;
  HTREEITEM m_hMarkedItem;
  HTREEITEM m_hCurItem;
  CString m_strPhraseName;
  CString m_strPhraseAlias;

 protected:
  afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT nChar, UINT repeat, UINT flags);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnKillFocus(CWnd* newWnd);
  DECLARE_MESSAGE_MAP()

 private:
  struct PhraseRow {
    _bstr_t name;   // as read, so that a name outside code page 936 still names its row
    _bstr_t alias;  // empty when NULL
  };

  void PickCard(HTREEITEM item);
  void PostCommand(UINT id);
  // Fills the tree with the level under item for its data.
  void LoadLevel(HTREEITEM item);
  void AddHostNode(class CTreeObj* node, HTREEITEM parent);
  BOOL SelectBranchByText(HTREEITEM item, const char* text);

  std::map<HTREEITEM, PhraseRow> m_phraseRows;  // the phrase items of the current contents
  _bstr_t m_bstrPhraseName;                     // the row the phrase operations act on
};
