// Number texts (exported by ordinal only: 14 and 15).
#pragma once
#include "PlanApi.h"

enum { UI_NUMBER_TEXT_SIZE = 256 };  // what uiFormatReal writes at the most

extern "C" {
// Fixed point with 0 to 8 decimals (9 for any other count). A value whose
// fixed-point text would not fit UI_NUMBER_TEXT_SIZE bytes is written with an
// exponent instead.
PLAN_FUNC int uiFormatReal(double value, unsigned decimals, char* buffer);
// Removes trailing zeros of the fraction, then a trailing "."; "0" when nothing
// is left (result 2). Texts without "." or with an exponent stay as they are.
PLAN_FUNC int uiTrimZeros(char* text);
}
