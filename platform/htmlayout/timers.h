// The layer's element timers (HTMLayoutSetTimer): window timers of a range
// of ids of their own; every other timer id is the window's.
#pragma once
#include <windows.h>

namespace hl {

class View;

// A WM_TIMER of the layer's ids: TIMER to the element's handlers. Answers
// false for any other id.
bool HandleTimer(View* view, WPARAM id);
// Stops the timers of elements that left the document.
void DropStaleTimers(View* view);
void DropTimers(HWND hwnd);

}  // namespace hl
