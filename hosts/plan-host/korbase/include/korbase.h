// What the host's base library shares with VireoPlan: the panel's mode, the
// picked card, the regulation's cards, the current library names and cell,
// and its card functions exported by ordinal only.
#pragma once
#include "KorData.h"

#ifdef KORBASE_BUILD
#define KORBASE_DATA extern __declspec(dllexport)
#define KORBASE_FUNC __declspec(dllexport)
#else
#define KORBASE_DATA extern __declspec(dllimport)
#define KORBASE_FUNC __declspec(dllimport)
#endif

KORBASE_DATA int ShowRegTree;   // 1: the panel shows the card tree, 0: a library
KORBASE_DATA int ShowCardTree;  // 1: the card bar is meant to be shown
KORBASE_DATA CString DmPickCardName;
KORBASE_DATA long DmPickCardId;  // second key * 65536 + id
KORBASE_DATA int DmPickCardPage;
KORBASE_DATA CCardList DmCardChain;  // the regulation's cards, in order
KORBASE_DATA CCard* DmCurCard;       // the card being edited
KORBASE_DATA CString DmTableName;
KORBASE_DATA CString DmFieldName;
KORBASE_DATA CColumn* DmColumnOfCurCell;

extern "C" {
// #48: the card's page number.
KORBASE_FUNC int korCardPageNum(CCard* card);
// #52: the card of the regulation (page 0), or the continuation page number
// `page` of one, with that name, id and second key; NULL when there is none.
KORBASE_FUNC CCard* korFindCard(const char* name, int id, int secondKey, int page);
// #55, #56, #65: the card-state functions; the stand-in records their calls
// and #56 answers what korSetCardState set.
KORBASE_FUNC void korCardState55();
KORBASE_FUNC int korCardState56();
KORBASE_FUNC void korCardState65();

// The stand-in's own controls for tests and the demo.
KORBASE_FUNC void korSetCardState(int answer);
// The ordinals called since the last clear, in order (at most `size`); the count.
KORBASE_FUNC int korOrdinalCalls(int* ordinals, int size);
KORBASE_FUNC void korClearOrdinalCalls();
// Deletes every card of DmCardChain and empties it; DmCurCard becomes NULL.
KORBASE_FUNC void korClearCards();
}
