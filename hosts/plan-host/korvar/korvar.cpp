/*
 * Gives the shared interaction state its storage, everything starting at zero or null.
 */
#include "korvar.h"

int uiSnapMode = 0;
int uiPickMode = 0;
int uiPickStatus = 0;
int uiMapCommandID = 0;
int uiDragPrompt = 0;
int uiFirstFlag = 0;
int MenuChoice = 0;
int* pMenuChoice = nullptr;
int IsTemplateStatus = 0;
int TemIsModified = 0;
int CardIsModified = 0;
int AdmCardSaveTime = 0;
