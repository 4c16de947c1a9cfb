// A node kept alive by one use count while the layer remembers it (the
// pressed, hovered or focused element, an element with a timer).
#pragma once
#include "dom_node.h"

namespace hl {

class View;

class HeldNode {
 public:
  HeldNode() = default;
  explicit HeldNode(Node* n) { Reset(n); }
  HeldNode(const HeldNode&) = delete;
  HeldNode& operator=(const HeldNode&) = delete;
  ~HeldNode() { Reset(nullptr); }

  void Reset(Node* n) {
    if (n == node_) return;
    if (n) ++n->uses;
    Node* old = node_;
    node_ = n;
    if (old && --old->uses == 0) DropNode(old);
  }
  Node* get() const { return node_; }
  // The node while it is still in that view's document, else null.
  Node* In(const View* view) const { return node_ && node_->view == view ? node_ : nullptr; }

 private:
  Node* node_ = nullptr;
};

}  // namespace hl
