/*
 * Reads and edits elements for the named behaviors, partly through the exported DOM functions and
 * partly on Node directly. Attribute edits funnel into ChangeAttribute, which writes only real
 * differences, because each write asks for a relayout. The class and style helpers read the
 * attribute text, rebuild it token by token or declaration by declaration, and hand the result to
 * that function. Reorder changes the child list itself and therefore asks for the relayout on its
 * own.
 */
#include "behavior_dom.h"

#include <algorithm>

#include "dom_node.h"
#include "view.h"

namespace hl {

namespace {

std::wstring Trim(const std::wstring& s) {
  size_t b = s.find_first_not_of(L" \t\r\n"), e = s.find_last_not_of(L" \t\r\n");
  return b == std::wstring::npos ? std::wstring() : s.substr(b, e - b + 1);
}

std::vector<std::wstring> Tokens(const std::wstring& text) {
  std::vector<std::wstring> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of(L" \t\r\n", at);
    if (end == std::wstring::npos) end = text.size();
    // Runs of blanks give empty pieces, which are skipped: "a  b" yields just "a" and "b".
    if (end > at) out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

BOOL CALLBACK Collect(HELEMENT he, LPVOID param) {
  static_cast<std::vector<HELEMENT>*>(param)->push_back(he);
  // FALSE keeps the visit going; TRUE would end it after the first element.
  return FALSE;
}

}  // namespace

bool Within(HELEMENT he, HELEMENT ancestor) {
  if (!ancestor) return false;
  for (; he; HTMLayoutGetParentElement(he, &he))
    if (he == ancestor) return true;
  return false;
}

// Climbs from `inner` until the next step up is `parent`. When `inner` is `parent` itself, the
// climb starts above it and ends in null.
HELEMENT ChildHolding(HELEMENT parent, HELEMENT inner) {
  if (!parent) return nullptr;
  for (HELEMENT he = inner; he;) {
    HELEMENT up = nullptr;
    HTMLayoutGetParentElement(he, &up);
    if (up == parent) return he;
    he = up;
  }
  return nullptr;
}

std::vector<HELEMENT> ChildElements(HELEMENT he) {
  std::vector<HELEMENT> out;
  UINT count = 0;
  if (!he || HTMLayoutGetChildrenCount(he, &count) != HLDOM_OK) return out;
  for (UINT i = 0; i < count; ++i) {
    HELEMENT child = nullptr;
    if (HTMLayoutGetNthChild(he, i, &child) == HLDOM_OK && child) out.push_back(child);
  }
  return out;
}

std::vector<HELEMENT> ElementsWithAttribute(HELEMENT he, const char* name) {
  std::vector<HELEMENT> out;
  if (he) HTMLayoutVisitElements(he, nullptr, name, nullptr, &Collect, &out, 0);
  return out;
}

// For a caption text followed by a ul it gives the ul, and for an a followed by a ul also the ul.
// A lone ul gives null, even with text after it, and blank text does not count.
HELEMENT ContentOf(HELEMENT item) {
  const Node* n = static_cast<const Node*>(item);
  if (!n) return nullptr;
  const Node* last = nullptr;
  bool before = false;  // something precedes the last child element
  for (const Node* c : n->children) {
    if (c->isText) {
      if (!last && c->text.find_first_not_of(" \t\r\n") != std::string::npos) before = true;
      continue;
    }
    if (last) before = true;
    last = c;
  }
  return before ? const_cast<Node*>(last) : nullptr;
}

// An absent attribute also answers HLDOM_OK, so the pointer decides; an empty attribute counts as
// present.
bool HasAttribute(HELEMENT he, const char* name) {
  LPCWSTR value = nullptr;
  return he && HTMLayoutGetAttributeByName(he, name, &value) == HLDOM_OK && value;
}

std::wstring AttributeText(HELEMENT he, const char* name) {
  LPCWSTR value = nullptr;
  if (he) HTMLayoutGetAttributeByName(he, name, &value);
  return value ? value : L"";
}

void ChangeAttribute(HELEMENT he, const char* name, const wchar_t* value) {
  if (!he) return;
  LPCWSTR now = nullptr;
  HTMLayoutGetAttributeByName(he, name, &now);
  // Removing what is absent or setting an equal value ends here, which spares the page a relayout.
  if (!value && !now) return;
  if (value && now && std::wstring(value) == now) return;
  HTMLayoutSetAttributeByName(he, name, value);
}

bool HasClass(HELEMENT he, const std::wstring& token) {
  for (const std::wstring& t : Tokens(AttributeText(he, "class")))
    if (t == token) return true;
  return false;
}

// With "item open", adding "closed" and removing "open" gives "item closed". An added token
// already there keeps its first place, and its repeats are dropped.
void SwapClass(HELEMENT he, const std::wstring& add, const std::wstring& remove) {
  std::wstring classes;
  bool added = false;
  for (const std::wstring& t : Tokens(AttributeText(he, "class"))) {
    if (t == remove) continue;
    if (t == add) {
      if (added) continue;
      added = true;
    }
    classes += (classes.empty() ? L"" : L" ") + t;
  }
  if (!added) classes += (classes.empty() ? L"" : L" ") + add;
  ChangeAttribute(he, "class", classes.c_str());
}

// Drops each display declaration and appends the new one: "color:red; display:none" with "block"
// becomes "color:red;display:block;".
void SetOwnDisplay(HELEMENT he, const std::wstring& display) {
  if (!he) return;
  std::wstring style;
  const std::wstring text = AttributeText(he, "style");
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(L';', at);
    if (end == std::wstring::npos) end = text.size();
    std::wstring decl = Trim(text.substr(at, end - at));
    at = end + 1;
    size_t colon = decl.find(L':');
    if (decl.empty() || (colon != std::wstring::npos && Trim(decl.substr(0, colon)) == L"display")) continue;
    style += decl + L";";
  }
  if (!display.empty()) style += L"display:" + display + L";";
  // Without this, ChangeAttribute would see null against an empty string and give the element an
  // empty style attribute.
  if (style.empty() && !HasAttribute(he, "style")) return;
  ChangeAttribute(he, "style", style.c_str());
}

std::wstring InnerTextOf(HELEMENT he) { return he ? Widen(InnerText(static_cast<const Node*>(he))) : L""; }

void Reorder(HELEMENT parent, const std::vector<HELEMENT>& order) {
  Node* p = static_cast<Node*>(parent);
  if (!p) return;
  std::vector<Node*> slots;
  for (HELEMENT he : order) slots.push_back(static_cast<Node*>(he));
  size_t next = 0;
  // Listed children hand their places to the next in order, and others stay put: A, text, B, C
  // with the order C, A becomes C, text, B, A.
  for (Node*& c : p->children)
    if (next < slots.size() && std::find(slots.begin(), slots.end(), c) != slots.end()) c = slots[next++];
  if (p->view) p->view->Relayout();
}

std::vector<htmlayout::behavior*> BehaviorsOf(HELEMENT he) {
  std::vector<htmlayout::behavior*> out;
  const Node* n = static_cast<const Node*>(he);
  if (!n) return out;
  for (const ElementHandler& h : n->behaviors) {
    // The static_cast below is valid only for handlers registered with element_proc, whose tag is
    // an event_handler, so this test must come first.
    if (h.proc != &htmlayout::event_handler::element_proc || !h.tag) continue;
    if (auto* b = dynamic_cast<htmlayout::behavior*>(static_cast<htmlayout::event_handler*>(h.tag))) out.push_back(b);
  }
  return out;
}

}  // namespace hl
