// The card functions through which the host's commands drive the panel.
#pragma once
#include <mfc/mfc.h>

#include "PlanApi.h"
#include "TreeDlg.h"
#include "TreeObj.h"

class CCard;

extern "C" {
// Shows the library that tableName names, or with an empty name the card tree.
PLAN_FUNC void cardShowCardControlBar(CString tableName, CString fieldName);
PLAN_FUNC void cardShowCardControlBarFs(CString tableName, CString fieldName);
// Shows the host's data tree and selects the branch named selectName.
PLAN_FUNC void cardShowEmptyCardControlBar(CString selectName);
PLAN_FUNC void cardHideCardControlBar();
// The common phrases.
PLAN_FUNC void AppWordout();
PLAN_FUNC HTREEITEM cardInsertCardItem(const char* name, unsigned long cardId, unsigned long secondKey,
                                       CCard* parentCard, CCard* afterCard);
PLAN_FUNC int cardDeleteCardItem(const char* name, unsigned long itemData);
PLAN_FUNC void cardSetCurCardMark();
PLAN_FUNC unsigned int cardGetCardChildState(CCard* card);
PLAN_FUNC int cardQueryCodeByName(CString& name, CString& code);
// In-place editing of the current item: a card's name, a phrase's alias.
PLAN_FUNC void cardEditCardName();
PLAN_FUNC void cardModUserWord();
// Deletes the current phrase and shows the library of the current cell again.
PLAN_FUNC void cardDelUserWord();
PLAN_FUNC void gl_SelectTreeItem(unsigned long data);
}
