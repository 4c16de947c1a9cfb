// The native child windows that the host makes for elements of a page
// (HLN_CREATE_CONTROL): asked for once per element after the document is
// built, kept over the element's box after every layout and resize, and
// destroyed with the element or the document (HLN_DESTROY_CONTROL first).
#pragma once
#include <windows.h>

#include <map>
#include <utility>
#include <vector>

namespace hl {

class View;
struct Node;

class PageControls {
 public:
  ~PageControls();
  // Asks for windows of new elements, drops those of elements that left
  // the page and places the rest.
  void Sync(View* view);
  // Places the windows again (the layout changed, the elements did not).
  void Place(View* view);
  // Drops every window; `view` is told to the host (null: silently).
  void Clear(View* view);
  bool Has(const Node* node) const;

 private:
  struct Child {
    HWND hwnd = nullptr;   // null: the host made none
    bool hidden = false;   // hidden by us: the element has no box
    unsigned long order = 0;  // when it was asked for: windows go in that order
  };
  void Drop(View* view, Node* node, Child child);
  // Drops the windows in the order they were asked for (not by address).
  void DropAll(View* view, std::vector<std::pair<Node*, Child>> gone);

  std::map<Node*, Child> children_;  // each node held by a use count
  bool busy_ = false;                // the host is being asked
  bool again_ = false;               // a layout came meanwhile
  unsigned long asked_ = 0;          // windows asked for so far
};

}  // namespace hl
