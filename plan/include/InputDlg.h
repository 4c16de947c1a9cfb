// The modal integer, real and text input dialogs (exported by ordinal only:
// 11 to 13). 1000 accepted, 1002 cancelled or refused arguments.
#pragma once
#include "PlanApi.h"

extern "C" {
PLAN_FUNC int uiDlgInt(int* value, int minimum, int maximum);
PLAN_FUNC int uiDlgReal(double* value, double minimum, double maximum);
// buffer holds at least maxLength + 1 bytes; the text kept is at most
// maxLength bytes, never cut inside a character.
PLAN_FUNC int uiDlgString(char* buffer, int maxLength);
}
