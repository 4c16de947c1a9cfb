// The native edit windows of a page's "input" and "textarea" elements:
// placed over their boxes after every layout; typing changes the element's
// value and raises EDIT_VALUE_CHANGED. They take part in the page's focus
// and keys (Tab moves on).
#pragma once
#include <windows.h>

#include <map>

namespace hl {

class View;
struct Node;

class PageEdits {
 public:
  ~PageEdits();
  // Makes, moves and drops the edit windows to match the laid-out page.
  void Sync(View* view);
  // WM_COMMAND from one of them; true when it was one.
  bool Command(View* view, WPARAM wParam, LPARAM lParam);
  void Clear();
  // The edit window of the element, or null.
  HWND Window(Node* n) const;
  // The element of an edit window, or null.
  Node* NodeOf(HWND edit) const;

 private:
  std::map<Node*, HWND> windows_;  // each node held by a use count
};

}  // namespace hl
