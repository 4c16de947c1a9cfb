// The card tree's searches, the marked card and the end of a label edit.
#include "CardTreeCtrl.h"
#include "korbase.h"

namespace {
// Second key 2 and id 5 give 131077, which the masks and shifts around korFindCard split back into
// 5 and 2.
unsigned long CardItemData(CCard* card) {
  return static_cast<unsigned long>(static_cast<long>(card->m_nSecondKey) * 65536 + card->m_nId);
}
}  // namespace

// Page 0 looks at top-level items only, page k at the k-th child of each. Text and data must both
// match; deeper levels are not searched.
HTREEITEM CCardTreeCtrl::FindCardItem(const char* name, unsigned long itemData, unsigned long page) {
  if (!name) return nullptr;
  auto matches = [&](HTREEITEM item) {
    return GetItemText(item) == name && static_cast<unsigned long>(GetItemData(item)) == itemData;
  };
  for (HTREEITEM top = GetRootItem(); top; top = GetNextSiblingItem(top)) {
    if (page == 0 && matches(top)) return top;
    unsigned long k = 1;
    for (HTREEITEM child = GetChildItem(top); child; child = GetNextSiblingItem(child), ++k)
      if (k == page && matches(child)) return child;
  }
  return nullptr;
}

void CCardTreeCtrl::MarkCurrentCard() {
  if (!DmCurCard || !ShowCardTree || !ShowRegTree) return;
  HTREEITEM found = FindCardItem(DmCurCard->m_strName, CardItemData(DmCurCard), korCardPageNum(DmCurCard));
  if (!found) return;
  // The old mark goes first, so marking the same item again still leaves it bold. A card that is
  // not found keeps the previous mark.
  if (m_hMarkedItem) SetItemState(m_hMarkedItem, 0, TVIS_BOLD);
  EnsureVisible(found);
  SetItemState(found, TVIS_BOLD, TVIS_BOLD);
  m_hMarkedItem = found;
}

// Gives 1 only for an expanded item; a hidden tree, an unknown card and an item without children
// all give 0.
unsigned CCardTreeCtrl::GetCardChildState(CCard* card) {
  if (!card || !ShowCardTree || !ShowRegTree) return 0;
  HTREEITEM item = FindCardItem(card->m_strName, CardItemData(card), korCardPageNum(card));
  if (!item || !ItemHasChildren(item)) return 0;
  return GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED ? 1 : 0;
}

void CCardTreeCtrl::EndLabelEdit() {
  CWnd* edit = GetEditControl();
  if (!edit) return;
  CString text;
  edit->GetWindowText(text);
  // Tells OnKeyUp to ignore the Enter release that follows the edit.
  m_bEnterHandled = 1;
  HTREEITEM item = GetSelectedItem();
  if (ShowRegTree) {
    if (item && !text.IsEmpty()) {
      CCard* card =
          korFindCard(DmPickCardName, DmPickCardId & 0xFFFF, (DmPickCardId >> 16) & 0xFFFF, DmPickCardPage);
      // The card is renamed only after the item took the text, and the picked name must follow or
      // later lookups would miss the card.
      if (card && SetItemText(item, text)) {
        card->m_strName = text;
        DmPickCardName = text;
      }
    }
  } else if (item && GetItemData(item) == CARD_DATA_PHRASE && !text.IsEmpty() && TakePhrase(item)) {
    // The edit box supplies only the alias: "M8" typed on phrase "bolt" shows as "bolt<M8>".
    if (SetItemText(item, m_strPhraseName + "<" + text + ">")) {
      UpdatePhraseAlias(text);
      auto row = m_phraseRows.find(item);
      // TakePhrase prefers this stored row to the item text, so a stale alias here would come
      // back.
      if (row != m_phraseRows.end()) row->second.alias = static_cast<LPCSTR>(text);
      m_strPhraseAlias = text;
    }
  }
  SetFocus();  // closes the edit box
}
