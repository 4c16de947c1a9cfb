// The exported functions of the engine: documents and the DOM.
#include <windows.h>

#include <cwchar>
#include <set>
#include <string>

#include "events.h"
#include "htmlayout.h"
#include "option_lists.h"
#include "view.h"

using hl::Node;
using hl::View;

namespace {

// An element handle is the Node pointer itself, so the cast checks nothing and null stays null;
// callers test the handle before using what it points at.
Node* N(HELEMENT he) { return static_cast<Node*>(he); }

// A handle whose element is still in a window's document.
bool Live(Node* n) { return n && n->view; }

// Nodes outside a window's document have no view, so edits to a detached tree pass through here
// without a relayout.
void Changed(Node* n) {
  if (n && n->view) n->view->Relayout();
}

// Elements below `n` in document order, to `depth` levels (0: all).
template <class F>
bool Walk(Node* n, DWORD depth, DWORD level, F&& visit) {
  // Answers true as soon as `visit` does, which ends the walk at every level. With depth 1 the
  // test 0 + 1 < 1 fails and just the direct children are visited; with depth 2 the grandchildren
  // come too.
  for (Node* c : n->Elements()) {
    if (visit(c)) return true;
    if ((depth == 0 || level + 1 < depth) && Walk(c, depth, level + 1, visit)) return true;
  }
  return false;
}

// Splits the text at semicolons and compares trimmed names exactly, so "color: red; width: 10px"
// asked for "width" gives "10px". An absent property gives an empty string.
std::wstring StyleValue(const std::string& style, const std::string& name) {
  size_t at = 0;
  while (at < style.size()) {
    size_t end = style.find(';', at);
    if (end == std::string::npos) end = style.size();
    std::string decl = style.substr(at, end - at);
    // The first colon parts name from value, so later colons stay in the value.
    size_t colon = decl.find(':');
    if (colon != std::string::npos) {
      auto trim = [](std::string s) {
        size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
        return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
      };
      if (trim(decl.substr(0, colon)) == name) return hl::Widen(trim(decl.substr(colon + 1)));
    }
    at = end + 1;
  }
  return std::wstring();
}

}  // namespace

extern "C" {

VOID WINAPI HTMLayoutSetCallback(HWND hwnd, LPHTMLAYOUT_NOTIFY callback, LPVOID param) {
  if (View* v = View::Of(hwnd, true)) v->SetCallback(callback, param);
}

BOOL WINAPI HTMLayoutWindowAttachEventHandler(HWND hwnd, LPELEMENT_EVENT_PROC proc, LPVOID tag, UINT subscription) {
  View* v = View::Of(hwnd, true);
  if (!v || !proc) return FALSE;
  // Nothing checks for duplicates: attaching the same pair twice stores two entries, and each
  // needs its own detach.
  v->handlers().push_back(hl::EventHandler{proc, tag, subscription});
  return TRUE;
}

BOOL WINAPI HTMLayoutWindowDetachEventHandler(HWND hwnd, LPELEMENT_EVENT_PROC proc, LPVOID tag) {
  View* v = View::Of(hwnd);
  if (!v) return FALSE;
  auto& list = v->handlers();
  // Procedure and tag must both match; the subscription is not compared. The return right after
  // erase matters, because erase invalidates the iterator.
  for (auto i = list.begin(); i != list.end(); ++i)
    if (i->proc == proc && i->tag == tag) {
      list.erase(i);
      return TRUE;
    }
  return FALSE;
}

BOOL WINAPI HTMLayoutLoadFile(HWND hwnd, LPCWSTR filename) {
  View* v = View::Of(hwnd, true);
  if (!v || !filename) return FALSE;
  return v->LoadFile(filename);
}

BOOL WINAPI HTMLayoutLoadHtmlEx(HWND hwnd, LPCBYTE html, UINT size, LPCWSTR baseUrl) {
  View* v = View::Of(hwnd, true);
  // A null pointer is accepted together with size 0, which means an empty document.
  if (!v || (!html && size)) return FALSE;
  return v->LoadHtml(std::string(reinterpret_cast<const char*>(html), size), baseUrl ? baseUrl : L"");
}

BOOL WINAPI HTMLayoutLoadHtml(HWND hwnd, LPCBYTE html, UINT size) { return HTMLayoutLoadHtmlEx(hwnd, html, size, nullptr); }

BOOL WINAPI HTMLayoutSetMediaType(HWND hwnd, LPCWSTR mediaType) {
  View* v = View::Of(hwnd, true);
  if (!v || !mediaType) return FALSE;
  v->SetMedia(mediaType);
  return TRUE;
}

INT WINAPI HTMLayoutGetMinWidth(HWND hwnd) {
  View* v = View::Of(hwnd);
  return v ? v->MinWidth() : 0;
}

INT WINAPI HTMLayoutGetMinHeight(HWND hwnd, INT width) {
  View* v = View::Of(hwnd);
  return v ? v->MinHeight(width) : 0;
}

BOOL WINAPI HTMLayoutDataReady(HWND hwnd, LPCWSTR uri, LPCBYTE data, DWORD length) {
  View* v = View::Of(hwnd);
  if (!v || !uri || (!data && length)) return FALSE;
  v->DataReady(uri, data, length);
  return TRUE;
}

// `buffer` is both input and output: it holds the URL to combine on entry and the result on
// success.
BOOL WINAPI HTMLayoutCombineURL(HWND hwnd, LPWSTR buffer, DWORD bufferSize) {
  View* v = View::Of(hwnd);
  if (!v || !buffer) return FALSE;
  std::wstring combined = v->Combine(buffer);
  // The size counts characters including the terminator: a 10-character result needs a buffer of
  // 11. On failure the buffer keeps its input.
  if (combined.size() + 1 > bufferSize) return FALSE;
  wcscpy(buffer, combined.c_str());
  return TRUE;
}

HLDOM_RESULT WINAPI HTMLayout_UseElement(HELEMENT he) {
  if (!he) return HLDOM_INVALID_HANDLE;
  ++N(he)->uses;
  return HLDOM_OK;
}

// Gives back one HTMLayout_UseElement. A count already at zero is refused, so surplus releases
// can't drive it negative; the release that reaches zero passes the node to DropNode, as the
// functions that take nodes out of the tree do.
HLDOM_RESULT WINAPI HTMLayout_UnuseElement(HELEMENT he) {
  Node* n = N(he);
  if (!n || n->uses <= 0) return HLDOM_INVALID_HANDLE;
  if (--n->uses == 0) hl::DropNode(n);
  return HLDOM_OK;
}

HLDOM_RESULT WINAPI HTMLayoutGetRootElement(HWND hwnd, HELEMENT* root) {
  if (!root) return HLDOM_INVALID_PARAMETER;
  *root = nullptr;
  View* v = View::Of(hwnd);
  if (!v) return HLDOM_INVALID_HWND;
  *root = v->root();
  return HLDOM_OK;
}

// The topmost element answers HLDOM_OK with a null parent, which ends the upward loops of the
// behavior helpers. They pass the same variable as `he` and `*parent`; that works because `he`
// arrives by value.
HLDOM_RESULT WINAPI HTMLayoutGetParentElement(HELEMENT he, HELEMENT* parent) {
  if (!he || !parent) return HLDOM_INVALID_PARAMETER;
  *parent = N(he)->parent;
  return HLDOM_OK;
}

// The answer points into the node's own string, so it is good only while the node lives and its
// tag is unchanged.
HLDOM_RESULT WINAPI HTMLayoutGetElementType(HELEMENT he, LPCSTR* tag) {
  if (!he || !tag) return HLDOM_INVALID_PARAMETER;
  *tag = N(he)->tag.c_str();
  return HLDOM_OK;
}

HLDOM_RESULT WINAPI HTMLayoutGetChildrenCount(HELEMENT he, UINT* count) {
  if (!he || !count) return HLDOM_INVALID_PARAMETER;
  UINT elements = 0;
  // Text nodes share the child list but are not counted, which keeps this count in step with the
  // indexes of HTMLayoutGetNthChild.
  for (Node* c : N(he)->children) elements += c->isText ? 0 : 1;
  *count = elements;
  return HLDOM_OK;
}

// The index is zero-based and counts elements only: among text, b, text, i, index 1 gives i. Past
// the end the answer is null with HLDOM_INVALID_PARAMETER.
HLDOM_RESULT WINAPI HTMLayoutGetNthChild(HELEMENT he, UINT n, HELEMENT* child) {
  if (!he || !child) return HLDOM_INVALID_PARAMETER;
  *child = nullptr;
  for (Node* c : N(he)->children) {
    if (c->isText) continue;
    if (n-- == 0) {
      *child = c;
      return HLDOM_OK;
    }
  }
  return HLDOM_INVALID_PARAMETER;
}

// An element outside a window's document gives a null window and still HLDOM_OK, so callers must
// test the window. The last argument is ignored.
HLDOM_RESULT WINAPI HTMLayoutGetElementHwnd(HELEMENT he, HWND* hwnd, BOOL) {
  if (!he || !hwnd) return HLDOM_INVALID_PARAMETER;
  *hwnd = Live(N(he)) ? N(he)->view->hwnd() : nullptr;
  return HLDOM_OK;
}

// A selector list ("a, b") matches what any of its selectors matches, in
// document order.
HLDOM_RESULT WINAPI HTMLayoutSelectElements(HELEMENT he, LPCSTR selector, HTMLayoutElementCallback* callback,
                                            LPVOID param) {
  if (!he || !selector || !callback) return HLDOM_INVALID_PARAMETER;
  Node* n = N(he);
  if (!Live(n)) return HLDOM_PASSIVE_HANDLE;
  if (!n->layout) return HLDOM_OK;
  // The set merges elements matched by more than one selector; its pointer order means nothing, so
  // the Walk below restores document order.
  std::set<Node*> matches;
  std::string list = selector;
  int depth = 0;
  size_t start = 0;
  // Commas split the list only outside brackets: "p:not(.a, .b), td" gives "p:not(.a, .b)" and "
  // td". The loop runs one step past the end, where a made-up comma closes the last selector.
  for (size_t i = 0; i <= list.size(); ++i) {
    const char c = i < list.size() ? list[i] : ',';
    if (c == '(' || c == '[') ++depth;
    if ((c == ')' || c == ']') && depth > 0) --depth;
    if (c != ',' || depth > 0) continue;
    std::string one = list.substr(start, i - start);
    start = i + 1;
    if (one.find_first_not_of(" \t\r\n") == std::string::npos) continue;
    for (const auto& el : n->layout->select_all(one))
      if (Node* match = n->view->NodeOf(el.get())) matches.insert(match);
  }
  // The starting element is not reported; the walk begins with its children.
  matches.erase(n);
  // A callback answering nonzero stops the walk, and the result is still HLDOM_OK.
  Walk(n, 0, 0, [&](Node* c) { return matches.count(c) && callback(c, param); });
  return HLDOM_OK;
}

// Reports descendants in document order until the callback answers nonzero. A null or empty tag
// accepts all elements; a null attrValue asks just for the attribute's presence, and attrValue has
// no effect without attrName.
HLDOM_RESULT WINAPI HTMLayoutVisitElements(HELEMENT he, LPCSTR tag, LPCSTR attrName, LPCWSTR attrValue,
                                           HTMLayoutElementCallback* callback, LPVOID param, DWORD depth) {
  if (!he || !callback) return HLDOM_INVALID_PARAMETER;
  // Attribute values are compared in their narrow form, so the wanted value is converted once,
  // before the walk.
  const std::string value = attrValue ? hl::Narrow(attrValue) : std::string();
  Walk(N(he), depth, 0, [&](Node* c) {
    if (tag && *tag && c->tag != tag) return false;
    if (attrName) {
      const hl::Attribute* a = c->Find(attrName);
      if (!a || (attrValue && a->value != value)) return false;
    }
    return callback(c, param) != FALSE;
  });
  return HLDOM_OK;
}

// A missing attribute is not an error: the result is HLDOM_OK with a null value. The pointer
// belongs to the attribute and must be copied before that attribute is changed or removed.
HLDOM_RESULT WINAPI HTMLayoutGetAttributeByName(HELEMENT he, LPCSTR name, LPCWSTR* value) {
  if (!he || !name || !value) return HLDOM_INVALID_PARAMETER;
  const hl::Attribute* a = N(he)->Find(name);
  *value = a ? a->wide.c_str() : nullptr;
  return HLDOM_OK;
}

// A null value removes the attribute, while an empty string keeps it with no text. The relayout
// follows even when nothing differed, so frequent callers compare first, as ChangeAttribute does.
HLDOM_RESULT WINAPI HTMLayoutSetAttributeByName(HELEMENT he, LPCSTR name, LPCWSTR value) {
  if (!he || !name) return HLDOM_INVALID_PARAMETER;
  Node* n = N(he);
  if (value) {
    n->Set(name, hl::Narrow(value));
  } else {
    for (auto i = n->attributes.begin(); i != n->attributes.end(); ++i)
      if (i->name == name) {
        n->attributes.erase(i);
        break;
      }
  }
  Changed(n);
  return HLDOM_OK;
}

HLDOM_RESULT WINAPI HTMLayoutGetAttributeCount(HELEMENT he, LPUINT count) {
  if (!he || !count) return HLDOM_INVALID_PARAMETER;
  *count = static_cast<UINT>(N(he)->attributes.size());
  return HLDOM_OK;
}

// The element's own style text ("style" attribute) read by property name.
HLDOM_RESULT WINAPI HTMLayoutGetStyleAttribute(HELEMENT he, LPCSTR name, LPCWSTR* value) {
  if (!he || !name || !value) return HLDOM_INVALID_PARAMETER;
  Node* n = N(he);
  const hl::Attribute* style = n->Find("style");
  // The converted text is kept in the node so that the pointer outlives this call. The next call
  // on the same element replaces it, whichever property it asks for.
  n->styleWide = style ? StyleValue(style->value, name) : std::wstring();
  *value = n->styleWide.empty() ? nullptr : n->styleWide.c_str();
  return HLDOM_OK;
}

HLDOM_RESULT WINAPI HTMLayoutGetElementInnerTextCB(HELEMENT he, LPCWSTR_RECEIVER* receiver, LPVOID param) {
  if (!he || !receiver) return HLDOM_INVALID_PARAMETER;
  std::wstring text = hl::Widen(hl::InnerText(N(he)));
  // The text is local to this call, so the receiver must copy what it wants to keep. The size
  // leaves out the terminator.
  receiver(text.c_str(), static_cast<UINT>(text.size()), param);
  return HLDOM_OK;
}

// Replaces all children by a single text node, or by none when the length is 0. The text needs no
// terminator, since `length` sets its end.
HLDOM_RESULT WINAPI HTMLayoutSetElementInnerText16(HELEMENT he, LPCWSTR text, UINT length) {
  if (!he || (!text && length)) return HLDOM_INVALID_PARAMETER;
  Node* n = N(he);
  std::vector<Node*> old;
  // Taking the list out first leaves the element without children before any old child is dropped.
  // Each child is then cut from parent, tree and view before DropNode sees it.
  old.swap(n->children);
  for (Node* c : old) {
    c->parent = nullptr;
    c->inTree = false;
    hl::SetView(c, nullptr);
    hl::DropNode(c);
  }
  if (length) {
    Node* t = new Node;
    t->isText = true;
    t->text = hl::Narrow(std::wstring(text, length));
    t->parent = n;
    t->inTree = true;
    t->view = n->view;
    n->children.push_back(t);
  }
  Changed(n);
  return HLDOM_OK;
}

HLDOM_RESULT WINAPI HTMLayoutGetElementHtmlCB(HELEMENT he, BOOL outer, LPCBYTE_RECEIVER* receiver, LPVOID param) {
  if (!he || !receiver) return HLDOM_INVALID_PARAMETER;
  std::string html;
  hl::WriteHtml(N(he), outer != FALSE, html);
  receiver(reinterpret_cast<LPCBYTE>(html.c_str()), static_cast<UINT>(html.size()), param);
  return HLDOM_OK;
}

// The SIH places work on the element's own children, the SOH places on its parent's list, which is
// why the latter fail for an element without a parent.
HLDOM_RESULT WINAPI HTMLayoutSetElementHtml(HELEMENT he, const BYTE* html, DWORD length, UINT where) {
  if (!he || (!html && length) || where > SOH_INSERT_AFTER) return HLDOM_INVALID_PARAMETER;
  Node* n = N(he);
  std::string text(reinterpret_cast<const char*>(html), length);
  while (!text.empty() && text.back() == '\0') text.pop_back();
  const bool outer = where >= SOH_REPLACE;
  Node* parent = outer ? n->parent : n;
  if (!parent) return HLDOM_OPERATION_FAILED;
  // The fragment is parsed in the context of the element that will hold it, which for the SOH
  // places is the parent.
  std::vector<Node*> nodes = hl::ParseFragment(text, parent->tag);
  auto& list = parent->children;
  size_t at = 0;
  switch (where) {
    case SIH_REPLACE_CONTENT:
      // All children are cut loose before the first one is dropped.
      for (Node* c : list) {
        c->parent = nullptr;
        c->inTree = false;
        hl::SetView(c, nullptr);
      }
      for (Node* c : std::vector<Node*>(list)) hl::DropNode(c);
      list.clear();
      at = 0;
      break;
    case SIH_INSERT_AT_START: at = 0; break;
    case SIH_APPEND_AFTER_LAST: at = list.size(); break;
    default: {
      // The element's position is looked up among all siblings, text included. With the element at
      // 2, insert-after gives 3; the other SOH places give 2, ahead of it.
      size_t self = 0;
      while (self < list.size() && list[self] != n) ++self;
      at = where == SOH_INSERT_AFTER ? self + 1 : self;
    }
  }
  // Parent, tree flag and view are set on the new nodes before they enter the list, so the
  // relayout finds them complete.
  for (Node* c : nodes) {
    c->parent = parent;
    c->inTree = true;
    hl::SetView(c, parent->view);
  }
  list.insert(list.begin() + static_cast<long>(at), nodes.begin(), nodes.end());
  // The new nodes already stand in front of the old element, so removing it now leaves them in its
  // place. `n` must not be used after this block.
  if (where == SOH_REPLACE) {
    hl::DetachNode(n);
    hl::DropNode(n);
  }
  Changed(parent);
  return HLDOM_OK;
}

HLDOM_RESULT WINAPI HTMLayoutDeleteElement(HELEMENT he) {
  Node* n = N(he);
  if (!n) return HLDOM_INVALID_HANDLE;
  if (!n->parent) return HLDOM_OPERATION_FAILED;
  // The view is read before the node is detached and dropped, because the node can't be relied on
  // afterwards.
  View* v = n->view;
  hl::DetachNode(n);
  hl::DropNode(n);
  if (v) v->Relayout();
  return HLDOM_OK;
}

HLDOM_RESULT WINAPI HTMLayoutUpdateElement(HELEMENT he, BOOL renderNow) {
  Node* n = N(he);
  if (!n) return HLDOM_INVALID_HANDLE;
  if (!Live(n)) return HLDOM_PASSIVE_HANDLE;
  n->view->Relayout();
  // UpdateWindow paints a pending update region before returning; without it, painting waits for
  // the message loop.
  if (renderNow) UpdateWindow(n->view->hwnd());
  return HLDOM_OK;
}

HLDOM_RESULT WINAPI HTMLayoutUpdateElementEx(HELEMENT he, UINT flags) {
  return HTMLayoutUpdateElement(he, (flags & REDRAW_NOW) != 0);
}

HLDOM_RESULT WINAPI HTMLayoutGetElementLocation(HELEMENT he, LPRECT location, UINT areas) {
  if (!he || !location) return HLDOM_INVALID_PARAMETER;
  Node* n = N(he);
  if (!Live(n)) {
    *location = RECT{0, 0, 0, 0};
    return HLDOM_PASSIVE_HANDLE;
  }
  n->view->Box(n, areas, *location);
  return HLDOM_OK;
}

// The value of a form element: an input's "value", an option list's selected
// option, otherwise its text.
HLDOM_RESULT WINAPI HTMLayoutControlGetValue(HELEMENT he, VALUE* value) {
  if (!he || !value) return HLDOM_INVALID_PARAMETER;
  Node* n = N(he);
  // Frees the string of an earlier answer, so the caller must have run ValueInit on a fresh VALUE;
  // stray bytes in it would be deleted as a pointer.
  ValueClear(value);
  std::wstring text;
  // A live value goes before everything in the markup. SelectedValue fills `text` as part of its
  // test, hence the empty branch; "input" and "select" then fall back to their "value" attribute.
  if (n->hasLiveValue) {
    text = hl::Widen(n->liveValue);
  } else if (hl::SelectedValue(n, text)) {
    // the selected option's value
  } else if (n->tag == "input") {
    const hl::Attribute* a = n->Find("value");
    text = a ? a->wide : std::wstring();
  } else if (n->tag == "select") {
    const hl::Attribute* a = n->Find("value");
    text = a ? a->wide : std::wstring();
  } else {
    text = hl::Widen(hl::InnerText(n));
  }
  value->t = T_STRING;
  // Allocated with new[] to match the delete[] in ValueClear; the caller owns it until then.
  value->s = new wchar_t[text.size() + 1];
  wcscpy(value->s, text.c_str());
  value->length = static_cast<UINT>(text.size());
  return HLDOM_OK;
}

// Overwrites without freeing, so it is for new storage; a VALUE that already holds a string goes
// through ValueClear.
UINT WINAPI ValueInit(VALUE* value) {
  if (!value) return 1;
  *value = VALUE{T_UNDEFINED, 0, nullptr, 0};
  return 0;
}

// Resetting the pointer after the delete makes a second call harmless, since delete[] on null does
// nothing.
UINT WINAPI ValueClear(VALUE* value) {
  if (!value) return 1;
  delete[] value->s;
  *value = VALUE{T_UNDEFINED, 0, nullptr, 0};
  return 0;
}

UINT WINAPI ValueToString(VALUE* value, UINT) {
  if (!value) return 1;
  if (value->t == T_STRING) return 0;
  ValueClear(value);
  value->t = T_STRING;
  value->s = new wchar_t[1]{L'\0'};
  return 0;
}

// The characters are never null on success, and they stay owned by the VALUE. A type other than
// T_STRING answers 2, with both outputs still filled in.
UINT WINAPI ValueStringData(const VALUE* value, LPCWSTR* chars, UINT* length) {
  if (!value || !chars || !length) return 1;
  *chars = value->s ? value->s : L"";
  *length = value->length;
  return value->t == T_STRING ? 0 : 2;
}

}  // extern "C"
