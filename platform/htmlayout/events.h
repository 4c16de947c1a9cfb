// Page events: input messages of the window turned into mouse, key, focus
// and behavior events, sent to the window's handlers (sinking, then bubbling).
#pragma once
#include <windows.h>

#include "view.h"

namespace hl {

LRESULT HandleInput(View* view, UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled);
// Sends one event of a group; `params` begins with the command word. A
// `marked` event bubbles with HANDLED (a built-in behavior takes it).
// Answers whether a handler took it.
BOOL SendEvent(View* view, UINT group, UINT code, Node* target, void* params, bool marked);
// Sends a behavior event raised by the target; answers whether a handler took it.
BOOL SendBehaviorEvent(View* view, Node* target, Node* source, UINT code, UINT_PTR reason);
// A key message (WM_KEYDOWN, WM_KEYUP, WM_CHAR) as a key event to the
// target, then the built-in behavior's answer to it when no handler took it.
// Answers whether the message was used.
bool HandleKey(View* view, Node* target, UINT msg, WPARAM wParam, LPARAM lParam);
// The keyboard states of alt_state.
UINT KeyboardStates();
// After every new layout of the document.
void LaidOut(View* view);
// The window is gone (its edit windows went before it).
void ForgetInput(HWND hwnd);

}  // namespace hl
