// Page events: input messages of the window turned into mouse and behavior
// events, sent to the window's handlers (sinking, then bubbling).
#pragma once
#include <windows.h>

#include "view.h"

namespace hl {

LRESULT HandleInput(View* view, UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled);
// Sends a behavior event raised by the target; answers whether a handler took it.
BOOL SendBehaviorEvent(View* view, Node* target, Node* source, UINT code, UINT_PTR reason);

}  // namespace hl
