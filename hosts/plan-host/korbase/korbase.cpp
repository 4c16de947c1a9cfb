/*
 * Holds the card data shared between modules and finds cards by walking DmCardChain, where each
 * card owns its continuation pages as children. The exported functions numbered 48 to 65 append
 * their number to g_calls before doing anything else, so the call order can be read back.
 */
#include "korbase.h"

#include <string.h>

#include <vector>

int ShowRegTree = 0;
int ShowCardTree = 0;
CString DmPickCardName;
long DmPickCardId = 0;
int DmPickCardPage = 0;
CCardList DmCardChain;
CCard* DmCurCard = nullptr;
CString DmTableName;
CString DmFieldName;
CColumn* DmColumnOfCurCell = nullptr;

namespace {
std::vector<int> g_calls;
int g_cardState = 1;
}  // namespace

CBase::CBase() = default;
CBase::~CBase() = default;

CGroup::CGroup() = default;
// Children are deleted through the virtual CBase destructor, so a child group frees its own
// children in turn.
CGroup::~CGroup() {
  while (!m_childList.IsEmpty()) delete m_childList.RemoveHead();
}

CCard::CCard(const char* name, short id, short secondKey, BYTE flag, int pageNum)
    : m_byFlag(flag), m_nId(id), m_nSecondKey(secondKey), m_strName(name), m_nPageNum(pageNum) {}
CCard::~CCard() = default;

CCard* CCard::AddPage(const char* name, short id, short secondKey) {
  // The count is read before the append: the first page gets number 1, the next 2.
  CCard* page = new CCard(name, id, secondKey, 0, m_childList.GetCount() + 1);
  m_childList.AddTail(page);
  return page;
}

extern "C" {

int korCardPageNum(CCard* card) {
  g_calls.push_back(48);
  return card ? card->GetPageNum() : 0;
}

CCard* korFindCard(const char* name, int id, int secondKey, int page) {
  g_calls.push_back(52);
  if (!name) return nullptr;
  auto matches = [&](CCard* card) {
    // Both keys are cut to short to fit the card's fields, so 65537 matches id 1.
    return card->m_nId == static_cast<short>(id) && card->m_nSecondKey == static_cast<short>(secondKey) &&
           strcmp(card->m_strName, name) == 0;
  };
  for (POSITION pos = DmCardChain.GetHeadPosition(); pos;) {
    CCard* card = DmCardChain.GetNext(pos);
    if (page == 0) {
      if (matches(card)) return card;
      continue;
    }
    // Page 2 is list index 1. A card with fewer pages yields no position, and the search goes on.
    POSITION at = card->GetChildlist()->FindIndex(page - 1);
    CCard* continuation = at ? static_cast<CCard*>(card->GetChildlist()->GetAt(at)) : nullptr;
    if (continuation && matches(continuation)) return continuation;
  }
  return nullptr;
}

void korCardState55() { g_calls.push_back(55); }
int korCardState56() {
  g_calls.push_back(56);
  return g_cardState;
}
void korCardState65() { g_calls.push_back(65); }

void korSetCardState(int answer) { g_cardState = answer; }

int korOrdinalCalls(int* ordinals, int size) {
  int count = static_cast<int>(g_calls.size());
  for (int i = 0; i < count && i < size; ++i) ordinals[i] = g_calls[i];
  return count;
}

void korClearOrdinalCalls() { g_calls.clear(); }

void korClearCards() {
  while (!DmCardChain.IsEmpty()) delete DmCardChain.RemoveHead();
  DmCurCard = nullptr;
}

}  // extern "C"
