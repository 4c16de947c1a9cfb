/*
 * Builds a tree of heap-allocated nodes from gumbo's parse, changes it, frees it and writes it
 * back as HTML or plain text. Parsing copies what it needs, so gumbo's output is destroyed before
 * the nodes are returned. A node stays alive while inTree is set or its use count is above zero.
 * DetachNode only ends the first hold; a DropNode call must follow to free a node nobody uses.
 */
#include "dom_node.h"

#include <windows.h>

#include <algorithm>

#include "gumbo.h"

namespace hl {

// The pointer leads into the attribute vector, so a later Set that adds an attribute can
// invalidate it.
const Attribute* Node::Find(const std::string& name) const {
  for (const Attribute& a : attributes)
    if (a.name == name) return &a;
  return nullptr;
}

// The UTF-8 and the wide form of a value have to change together, since readers use either one.
void Node::Set(const std::string& name, const std::string& value) {
  for (Attribute& a : attributes)
    if (a.name == name) {
      a.value = value;
      a.wide = Widen(value);
      return;
    }
  attributes.push_back(Attribute{name, value, Widen(value)});
}

std::vector<Node*> Node::Elements() const {
  std::vector<Node*> out;
  for (Node* c : children)
    if (!c->isText) out.push_back(c);
  return out;
}

void DropNode(Node* node) {
  // A node that is still held keeps its whole subtree untouched.
  if (!node || node->inTree || node->uses > 0) return;
  std::vector<Node*> children;
  children.swap(node->children);
  // Each child is cut loose before it is dropped. One with uses left survives with its own subtree
  // as a detached root, and with inTree cleared a later DropNode can free it.
  for (Node* c : children) {
    c->parent = nullptr;
    c->inTree = false;
    DropNode(c);
  }
  delete node;
}

void DetachNode(Node* node) {
  if (Node* p = node->parent) {
    auto& list = p->children;
    list.erase(std::remove(list.begin(), list.end(), node), list.end());
  }
  node->parent = nullptr;
  node->inTree = false;
  // Clears the view and the litehtml element throughout the subtree, so a node that lives on by
  // its use count no longer points at the page it left.
  SetView(node, nullptr);
}

void SetView(Node* node, View* view) {
  node->view = view;
  if (!view) node->layout.reset();
  for (Node* c : node->children) SetView(c, view);
}

std::wstring Widen(const std::string& utf8) {
  // The API call fails for a length of zero, so empty text is answered beforehand.
  if (utf8.empty()) return std::wstring();
  // The first call only measures and the second fills. As the length is passed explicitly, no
  // terminator is counted or written.
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &out[0], n);
  return out;
}

std::string Narrow(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &out[0], n, nullptr, nullptr);
  return out;
}

namespace {

std::string TagName(const GumboElement& e) {
  // Gumbo has no name for tags it doesn't know, so the name is cut from the source text and
  // lowered: `<My-Tag a=1>` gives "my-tag".
  if (e.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(e.tag);
  GumboStringPiece piece = e.original_tag;
  gumbo_tag_from_original_text(&piece);
  std::string name(piece.data, piece.length);
  std::transform(name.begin(), name.end(), name.begin(), [](char c) { return static_cast<char>(tolower(c)); });
  return name;
}

Node* Convert(const GumboNode* g) {
  if (g->type == GUMBO_NODE_TEXT || g->type == GUMBO_NODE_WHITESPACE || g->type == GUMBO_NODE_CDATA) {
    Node* n = new Node;
    n->isText = true;
    n->text = g->v.text.text;
    return n;
  }
  // Comments and other kinds answer null, which the loop over the children skips, so they are
  // missing when the tree is written back.
  if (g->type != GUMBO_NODE_ELEMENT && g->type != GUMBO_NODE_TEMPLATE) return nullptr;
  const GumboElement& e = g->v.element;
  Node* n = new Node;
  n->tag = TagName(e);
  for (unsigned i = 0; i < e.attributes.length; ++i) {
    auto* a = static_cast<const GumboAttribute*>(e.attributes.data[i]);
    n->Set(a->name, a->value);
  }
  for (unsigned i = 0; i < e.children.length; ++i) {
    Node* c = Convert(static_cast<const GumboNode*>(e.children.data[i]));
    if (!c) continue;
    c->parent = n;
    c->inTree = true;
    n->children.push_back(c);
  }
  return n;
}

}  // namespace

bool IsRawText(const std::string& tag) { return tag == "style" || tag == "script"; }

Node* ParseDocument(const std::string& html) {
  GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  Node* root = out && out->root ? Convert(out->root) : nullptr;
  if (out) gumbo_destroy_output(&kGumboDefaultOptions, out);
  return root;
}

std::vector<Node*> ParseFragment(const std::string& html, const std::string& contextTag) {
  GumboOptions options = kGumboDefaultOptions;
  GumboTag tag = gumbo_tag_enum(contextTag.c_str());
  // The context decides which tags the parser keeps: a td survives inside a tr but is dropped
  // inside a div. Unknown tags are treated as a div.
  options.fragment_context = tag == GUMBO_TAG_UNKNOWN ? GUMBO_TAG_DIV : tag;
  options.fragment_namespace = GUMBO_NAMESPACE_HTML;
  std::vector<Node*> nodes;
  GumboOutput* out = gumbo_parse_with_options(&options, html.data(), html.size());
  if (out && out->root) {
    // A fragment comes back as the content of a root html element.
    Node* root = Convert(out->root);
    if (root) {
      for (Node* c : root->children) {
        c->parent = nullptr;
        c->inTree = false;
        nodes.push_back(c);
      }
      // The returned nodes have just lost their inTree mark, so DropNode would free them along
      // with the root if they were still in its list.
      root->children.clear();
      DropNode(root);
    }
  }
  if (out) gumbo_destroy_output(&options, out);
  return nodes;
}

namespace {

bool IsVoid(const std::string& tag) {
  static const char* const kVoid[] = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                      "link", "meta", "param", "source", "track", "wbr"};
  for (const char* v : kVoid)
    if (tag == v) return true;
  return false;
}

// Angle brackets are escaped only in text and double quotes only in attributes: a<"b" becomes
// a&lt;"b" in text and a<&quot;b&quot; in an attribute.
void Escape(const std::string& text, bool attribute, std::string& out) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += attribute ? "<" : "&lt;"; break;
      case '>': out += attribute ? ">" : "&gt;"; break;
      case '"': out += attribute ? "&quot;" : "\""; break;
      default: out += c;
    }
  }
}

void WriteNode(const Node* n, std::string& out, bool rawParent);

void WriteChildren(const Node* n, std::string& out) {
  const bool raw = IsRawText(n->tag);
  for (const Node* c : n->children) WriteNode(c, out, raw);
}

void WriteNode(const Node* n, std::string& out, bool rawParent) {
  if (n->isText) {
    if (rawParent) out += n->text;
    else Escape(n->text, false, out);
    return;
  }
  out += '<';
  out += n->tag;
  for (const Attribute& a : n->attributes) {
    out += ' ';
    out += a.name;
    out += "=\"";
    Escape(a.value, true, out);
    out += '"';
  }
  out += '>';
  // Void elements have no end tag, and children of such a node would not be written.
  if (IsVoid(n->tag)) return;
  WriteChildren(n, out);
  out += "</";
  out += n->tag;
  out += '>';
}

}  // namespace

void WriteHtml(const Node* node, bool outer, std::string& out) {
  if (!node) return;
  if (outer) WriteNode(node, out, false);
  else WriteChildren(node, out);
}

// Joins the text of all descendants in document order, style and script included. Unlike WriteHtml
// it needs a node that isn't null.
std::string InnerText(const Node* node) {
  if (node->isText) return node->text;
  std::string out;
  for (const Node* c : node->children) out += InnerText(c);
  return out;
}

}  // namespace hl
