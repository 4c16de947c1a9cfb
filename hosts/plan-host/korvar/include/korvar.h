// Interaction variables that the host shares with VireoPlan.
#pragma once

#ifdef KORVAR_BUILD
#define KORVAR_DATA extern
#else
#define KORVAR_DATA extern __declspec(dllimport)
#endif

KORVAR_DATA int uiSnapMode;      // the host's snap mode
KORVAR_DATA int uiPickMode;      // 1 while pick mode is on
KORVAR_DATA int uiPickStatus;    // pick sub-mode
KORVAR_DATA int uiMapCommandID;  // host command repeated on empty input when above 0
KORVAR_DATA int uiDragPrompt;
KORVAR_DATA int uiFirstFlag;     // 1 after a transparent command returned
KORVAR_DATA int MenuChoice;      // index of a reported choice
KORVAR_DATA int* pMenuChoice;    // and its target
KORVAR_DATA int IsTemplateStatus;
KORVAR_DATA int TemIsModified;
KORVAR_DATA int CardIsModified;
KORVAR_DATA int AdmCardSaveTime;
