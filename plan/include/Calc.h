// The expression calculator.
#pragma once
#include "PlanApi.h"

extern "C" {
// 1 and *value when text is a valid expression; 0 after at most one message box.
PLAN_FUNC int calcEvaluate(const char* text, double* value);
}
