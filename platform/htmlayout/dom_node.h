// The layer's own DOM: the tree the API's element handles point into. It is
// what the page is; litehtml's element tree is made anew from it after every
// change (litehtml lays a tree out as it was first styled, never updating it).
#pragma once
#include "htmlayout.h"

#include <memory>
#include <string>
#include <vector>

namespace litehtml {
class element;
}

namespace hl {

class View;

struct Attribute {
  std::string name;
  std::string value;   // UTF-8
  std::wstring wide;   // the value as the API hands it out
};

struct ElementHandler {
  LPELEMENT_EVENT_PROC proc;
  LPVOID tag;
  UINT subscription;
};

struct Node {
  bool isText = false;
  std::string tag;      // lower case; empty for text
  std::string text;     // UTF-8 content of a text node
  std::vector<Attribute> attributes;
  Node* parent = nullptr;
  std::vector<Node*> children;
  View* view = nullptr;      // the window's document it belongs to, null once removed
  bool inTree = false;       // held by a parent or by its view
  int uses = 0;              // HTMLayout_UseElement counts
  std::shared_ptr<litehtml::element> layout;  // its litehtml element in the current layout
  std::wstring styleWide;    // last answer of HTMLayoutGetStyleAttribute
  std::string liveValue;     // what the user typed into its edit window
  bool hasLiveValue = false;
  std::vector<ElementHandler> behaviors;  // attached by the host on the page's request
  bool behaviorsAsked = false;

  const Attribute* Find(const std::string& name) const;
  void Set(const std::string& name, const std::string& value);
  std::vector<Node*> Elements() const;  // element children, no text
};

// Frees a node (and what of its subtree nothing holds) once neither a tree
// nor a use count keeps it.
void DropNode(Node* node);
// Takes a node out of its parent (or view); it lives on while used.
void DetachNode(Node* node);
void SetView(Node* node, View* view);

// Parses an HTML document; answers its root (html).
Node* ParseDocument(const std::string& html);
// Parses a fragment as the content of an element of the tag.
std::vector<Node*> ParseFragment(const std::string& html, const std::string& contextTag);

// style and script: their text is no markup.
bool IsRawText(const std::string& tag);

// Serialises the node (outer) or its content.
void WriteHtml(const Node* node, bool outer, std::string& out);

std::string InnerText(const Node* node);
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& wide);

}  // namespace hl
