// The focus of a page: the element that gets the keys. A click on a
// focusable element or Tab / Shift+Tab moves it; it is shown while the
// window (or one of its edit windows) has the keyboard focus.
#pragma once
#include <windows.h>

namespace hl {

class View;
struct Node;

// input, textarea, select, button, a[href], elements with "tabindex" and
// option lists; not "disabled".
bool Focusable(const Node* n);
// The node itself or its nearest focusable ancestor, or null.
Node* FocusTargetOf(Node* n);
// The element with the focus while the window has it, or null.
Node* FocusedElement(View* view);
// Gives the element (null: none) the focus, and the window the keyboard.
void FocusElement(View* view, Node* n, bool byMouse);
// Tab order: the document order of focusable elements shown, without
// those of a negative "tabindex"; wraps around.
void MoveFocus(View* view, bool backwards);
// WM_SETFOCUS / WM_KILLFOCUS of the window or of an edit window of the
// element `edit`; `other` is the window losing or getting the focus.
void WindowFocusChanged(View* view, bool gained, HWND other);
void EditFocusChanged(View* view, Node* edit, bool gained, HWND other);
// Marks the focused element :focus in a new layout.
void RestyleFocus(View* view);
void ForgetFocus(HWND hwnd);

}  // namespace hl
