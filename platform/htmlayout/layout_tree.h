// litehtml's element tree built straight from our DOM, with the way back
// from a litehtml element to its node.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dom_node.h"
#include "litehtml.h"

namespace hl {

class LayoutTree {
 public:
  // A new document for the tree below `root` (styles computed, not yet
  // rendered); every element node gets its litehtml element. While
  // `mediaSwap` is set, that media type is read as "screen" in style
  // elements and media attributes.
  std::shared_ptr<litehtml::document> Build(Node* root, litehtml::document_container* container,
                                            const std::string& mediaSwap);
  void Clear();

  // The node of the element, or of its nearest ancestor that has one.
  Node* NodeOf(const litehtml::element* el) const;
  // The element nodes laid out, in document order.
  const std::vector<Node*>& Nodes() const { return nodes_; }

 private:
  litehtml::element::ptr Make(Node* node, const std::shared_ptr<litehtml::document>& doc, bool splitText);
  void AddText(const Node* text, litehtml::element& parent, const std::shared_ptr<litehtml::document>& doc,
               bool splitText, bool raw);

  litehtml::document_container* container_ = nullptr;
  const std::string* mediaSwap_ = nullptr;
  std::vector<Node*> nodes_;
  std::unordered_map<const litehtml::element*, Node*> index_;
};

}  // namespace hl
