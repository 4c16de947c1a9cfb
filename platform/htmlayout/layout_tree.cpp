#include "layout_tree.h"

#include "litehtml/el_space.h"
#include "litehtml/el_text.h"

namespace hl {

namespace {

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

}  // namespace

std::shared_ptr<litehtml::document> LayoutTree::Build(Node* root, litehtml::document_container* container,
                                                      const std::string& mediaSwap) {
  Clear();
  if (!root || root->isText) return nullptr;
  container_ = container;
  mediaSwap_ = mediaSwap.empty() ? nullptr : &mediaSwap;
  auto doc = std::make_shared<litehtml::document>(container);
  doc->set_document_mode(litehtml::no_quirks_mode);  // set before any element is made
  litehtml::element::ptr top = Make(root, doc, true);
  doc->finalize_from_external_root(top);
  mediaSwap_ = nullptr;
  return doc;
}

// The nodes keep their elements until the next build gives them new ones
// (a node taken out of the page drops its own).
void LayoutTree::Clear() {
  nodes_.clear();
  index_.clear();
}

litehtml::element::ptr LayoutTree::Make(Node* node, const std::shared_ptr<litehtml::document>& doc, bool splitText) {
  litehtml::string_map attributes;
  for (const Attribute& a : node->attributes) {
    std::string& value = attributes[a.name] = a.value;
    if (mediaSwap_ && a.name == "media") ReplaceAll(value, *mediaSwap_, "screen");
  }
  litehtml::element::ptr el = doc->create_element(node->tag.c_str(), attributes);
  node->layout = el;
  nodes_.push_back(node);
  index_[el.get()] = node;
  // Script text is one piece; a template's content is never laid out.
  if (node->tag == "script") splitText = false;
  const bool raw = IsRawText(node->tag);
  // litehtml's style element keeps no attributes, so its media list would
  // be lost: the sheet is put inside an @media rule of that list instead.
  std::string media;
  if (node->tag == "style") {
    auto found = attributes.find("media");
    if (found != attributes.end()) media = found->second;
  }
  const bool wrap = media.find_first_not_of(" \t\r\n") != std::string::npos;
  if (wrap) el->appendChild(std::make_shared<litehtml::el_text>(("@media " + media + "{").c_str(), doc));
  for (Node* c : node->children) {
    if (c->isText) AddText(c, *el, doc, splitText, raw);
    else if (c->tag != "template") el->appendChild(Make(c, doc, splitText));
  }
  if (wrap) el->appendChild(std::make_shared<litehtml::el_text>("}", doc));
  return el;
}

void LayoutTree::AddText(const Node* text, litehtml::element& parent, const std::shared_ptr<litehtml::document>& doc,
                         bool splitText, bool raw) {
  std::string swapped;
  const std::string* content = &text->text;
  if (raw && mediaSwap_) {
    swapped = text->text;
    ReplaceAll(swapped, *mediaSwap_, "screen");
    content = &swapped;
  }
  if (!splitText) {
    parent.appendChild(std::make_shared<litehtml::el_text>(content->c_str(), doc));
    return;
  }
  container_->split_text(
      content->c_str(), [&](const char* word) { parent.appendChild(std::make_shared<litehtml::el_text>(word, doc)); },
      [&](const char* space) { parent.appendChild(std::make_shared<litehtml::el_space>(space, doc)); });
}

Node* LayoutTree::NodeOf(const litehtml::element* el) const {
  for (; el; el = el->parent().get()) {
    auto found = index_.find(el);
    if (found != index_.end()) return found->second;
  }
  return nullptr;
}

}  // namespace hl
