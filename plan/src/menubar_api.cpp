// The exported field functions: each reaches the input bar of the host's
// main frame, and does nothing without one.
#include "MainFrm.h"
#include "UdMenuBar.h"
#include "internal.h"

using namespace plan;

namespace {

// The bar is a member of the frame, so its address alone does not show that its window exists; the
// m_hWnd test settles that. If the frame or the window is absent the result is null, and the
// callers return without reporting it. The lookup is repeated on each call, so no pointer outlives
// the frame.
CUdMenuBar* Bar() {
  CMainFrame* frame = uiGetMainFrame();
  return frame && frame->m_wndUdMenuBar.m_hWnd ? &frame->m_wndUdMenuBar : nullptr;
}

}  // namespace

void uiModInz() {
  if (CUdMenuBar* bar = Bar()) bar->modInz();
}
void uiActiveUnmodeBar(unsigned n) {
  if (CUdMenuBar* bar = Bar()) bar->activeUnmodeBar(n);
}
void uiRefreshNoModMenu() {
  if (CUdMenuBar* bar = Bar()) bar->refreshUnmodeBar();
}
void uiSetNoModMenuTight() {
  if (CUdMenuBar* bar = Bar()) bar->SetNoModMenuTight();
}

// The arguments go on exactly as they came. Neither the pointers nor the order of minimum and
// maximum is tested here, so they must already suit the bar's modInt.
void uiModInt(char* caption, int* target, int minimum, int maximum) {
  if (CUdMenuBar* bar = Bar()) bar->modInt(caption, target, minimum, maximum);
}
void uiModIntID(int captionId, int* target, int minimum, int maximum) {
  // LoadText runs only after a bar was found. Its CString is a temporary that dies at the end of
  // this statement, so the caption text is good only while modInt runs. An id without a string
  // resource gives an empty caption, and the field is still requested.
  if (CUdMenuBar* bar = Bar()) bar->modInt(LoadText(captionId), target, minimum, maximum);
}
void uiModReal(char* caption, double* target, double minimum, double maximum) {
  if (CUdMenuBar* bar = Bar()) bar->modReal(caption, target, minimum, maximum);
}
void uiModRealID(int captionId, double* target, double minimum, double maximum) {
  if (CUdMenuBar* bar = Bar()) bar->modReal(LoadText(captionId), target, minimum, maximum);
}
void uiModString(char* caption, char* target, int maxLength) {
  if (CUdMenuBar* bar = Bar()) bar->modString(caption, target, maxLength);
}
void uiModStringID(int captionId, char* target, int maxLength) {
  if (CUdMenuBar* bar = Bar()) bar->modString(LoadText(captionId), target, maxLength);
}
void uiModChoice(char* items, int* target) {
  if (CUdMenuBar* bar = Bar()) bar->modChoice(items, target);
}
// One string resource holds the whole item list, so the bar receives a single text just as it does
// from uiModChoice.
void uiModChoiceID(int itemsId, int* target) {
  if (CUdMenuBar* bar = Bar()) bar->modChoice(LoadText(itemsId), target);
}
void uiModChoiceMenu(char* items, int* target) {
  if (CUdMenuBar* bar = Bar()) bar->modChoiceMenu(items, target);
}
void uiModChoiceMenuID(int itemsId, int* target) {
  if (CUdMenuBar* bar = Bar()) bar->modChoiceMenu(LoadText(itemsId), target);
}
// Nothing here reads *condition or compares it with value. Both are handed to the bar, so the
// request is made whatever the condition holds at this moment.
void uiModIntCondition(char* caption, int* target, int minimum, int maximum, int* condition, int value) {
  if (CUdMenuBar* bar = Bar()) bar->modIntCondition(caption, target, minimum, maximum, condition, value);
}
void uiModIntConditionID(int captionId, int* target, int minimum, int maximum, int* condition, int value) {
  if (CUdMenuBar* bar = Bar())
    bar->modIntCondition(LoadText(captionId), target, minimum, maximum, condition, value);
}
void uiModRealCondition(char* caption, double* target, double minimum, double maximum, int* condition,
                        int value) {
  if (CUdMenuBar* bar = Bar()) bar->modRealCondition(caption, target, minimum, maximum, condition, value);
}
void uiModRealConditionID(int captionId, double* target, double minimum, double maximum, int* condition,
                          int value) {
  if (CUdMenuBar* bar = Bar())
    bar->modRealCondition(LoadText(captionId), target, minimum, maximum, condition, value);
}
void uiModStringCondition(char* caption, char* target, int maxLength, int* condition, int value) {
  if (CUdMenuBar* bar = Bar()) bar->modStringCondition(caption, target, maxLength, condition, value);
}
void uiModStringConditionID(int captionId, char* target, int maxLength, int* condition, int value) {
  if (CUdMenuBar* bar = Bar()) bar->modStringCondition(LoadText(captionId), target, maxLength, condition, value);
}
void uiModChoiceCondition(char* items, int* target, int* condition, int value) {
  if (CUdMenuBar* bar = Bar()) bar->modChoiceCondition(items, target, condition, value);
}
void uiModChoiceConditionID(int itemsId, int* target, int* condition, int value) {
  // The order matters to callers: target comes before condition, and both are int pointers, so the
  // compiler would accept them swapped.
  if (CUdMenuBar* bar = Bar()) bar->modChoiceCondition(LoadText(itemsId), target, condition, value);
}
void uiModChoiceConditionMenu(char* items, int* target, int* condition, int value) {
  if (CUdMenuBar* bar = Bar()) bar->modChoiceConditionMenu(items, target, condition, value);
}
void uiModChoiceConditionMenuID(int itemsId, int* target, int* condition, int value) {
  if (CUdMenuBar* bar = Bar()) bar->modChoiceConditionMenu(LoadText(itemsId), target, condition, value);
}
