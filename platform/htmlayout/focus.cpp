/*
 * Keeps, for each window, the page's focus element and whether the window or one of its edits has
 * the keyboard, and turns changes of either into :focus styling and focus events. Clicks, Tab and
 * the windows' focus messages all end in Change, which compares the element shown before with the
 * one shown after and acts only on a difference. The element is remembered while the window is
 * inactive. The :focus mark sits in the layout's own elements, so a new layout needs RestyleFocus.
 */
#include "focus.h"

#include <map>
#include <vector>

#include "events.h"
#include "held_node.h"
#include "option_lists.h"
#include "view.h"

namespace hl {

namespace {

struct FocusState {
  HeldNode focus;       // the page's focus element
  bool active = false;  // the window or one of its edits has the keyboard focus
};

std::map<HWND, FocusState>& States() {
  static std::map<HWND, FocusState> states;
  return states;
}

const litehtml::string_id& FocusClass() {
  static const litehtml::string_id id = litehtml::_id("focus");
  return id;
}

// Null while the window is inactive, although s.focus still keeps the element for its return.
Node* Shown(View* view, FocusState& s) { return s.active ? s.focus.In(view) : nullptr; }

// Sets or clears :focus on the element in the current layout; answers
// whether that changed its state.
bool Mark(Node* n, bool on) { return n && n->layout && n->layout->set_pseudo_class(FocusClass(), on); }

// Applies changed :focus states to the layout and shows them.
void Restyle(View* view) {
  auto doc = view->layout();
  if (!doc || !doc->root()) return;
  if (!doc->root()->find_styles_changes([](const litehtml::position&) {})) return;
  RECT client = {0, 0, 0, 0};
  GetClientRect(view->hwnd(), &client);
  doc->render(litehtml::pixel_t(static_cast<int>(client.right)));
  // The edit windows follow the boxes, so they are synced only after the render.
  view->edits().Sync(view);
  InvalidateRect(view->hwnd(), nullptr, FALSE);
}

void Raise(View* view, Node* n, UINT code, bool byMouse) {
  FOCUS_PARAMS p = {};
  p.target = n;
  p.by_mouse_click = byMouse ? TRUE : FALSE;
  SendEvent(view, HANDLE_FOCUS, code, n, &p, false);
}

// Moves the focus element and the window's focus; the element that showed
// the focus loses it, the one that shows it now gets it.
void Change(View* view, Node* to, bool active, bool byMouse) {
  FocusState& s = States()[view->hwnd()];
  HeldNode before(Shown(view, s));
  s.focus.Reset(to);
  s.active = active;
  HeldNode after(Shown(view, s));
  // Also ends the echo of SetFocus: the message it causes comes back here with the same element
  // and raises nothing.
  if (before.get() == after.get()) return;
  bool restyle = Mark(before.get(), false);
  // Mark stands left of ||, so that it runs even when the first call already asked for a restyle.
  restyle = Mark(after.get(), true) || restyle;
  if (restyle) Restyle(view);
  if (before.In(view)) Raise(view, before.get(), FOCUS_LOST, byMouse);
  // A FOCUS_LOST handler may itself have moved the focus; then this element no longer gets
  // FOCUS_GOT.
  if (after.In(view) && States()[view->hwnd()].focus.get() == after.get()) Raise(view, after.get(), FOCUS_GOT, byMouse);
}

bool Ours(View* view, HWND other) { return other && (other == view->hwnd() || IsChild(view->hwnd(), other)); }

void Collect(Node* n, std::vector<Node*>& out) {
  for (Node* c : n->Elements()) {
    if (Focusable(c)) out.push_back(c);
    Collect(c, out);
  }
}

bool InTabOrder(View* view, Node* n) {
  // "-1" takes an element out of the Tab order, though a click still focuses it; "0" and "5" both
  // keep their place in document order.
  if (const Attribute* index = n->Find("tabindex"))
    if (atoi(index->value.c_str()) < 0) return false;
  RECT box;
  return view->Box(n, ROOT_RELATIVE | BORDER_BOX, box);
}

}  // namespace

bool Focusable(const Node* n) {
  if (!n || n->isText || n->Find("disabled")) return false;
  if (n->tag == "input") {
    const Attribute* type = n->Find("type");
    return !type || type->value != "hidden";
  }
  if (n->tag == "textarea" || n->tag == "select" || n->tag == "button") return true;
  if (n->tag == "a" && n->Find("href")) return true;
  return n->Find("tabindex") || IsOptionList(n);
}

Node* FocusTargetOf(Node* n) {
  for (; n; n = n->parent)
    if (Focusable(n)) return n;
  return nullptr;
}

Node* FocusedElement(View* view) {
  auto& states = States();
  auto found = states.find(view->hwnd());
  return found == states.end() ? nullptr : Shown(view, found->second);
}

void FocusElement(View* view, Node* n, bool byMouse) {
  Change(view, n, true, byMouse);
  // Handlers run by Change may have taken n out of the page; the window itself then gets the
  // keyboard.
  HWND want = n && n->view == view ? view->edits().Window(n) : nullptr;
  if (!want) want = view->hwnd();
  if (GetFocus() != want) SetFocus(want);
}

void MoveFocus(View* view, bool backwards) {
  if (!view->root()) return;
  std::vector<Node*> order;
  Collect(view->root(), order);
  std::vector<Node*> tabbable;
  for (Node* n : order)
    if (InTabOrder(view, n)) tabbable.push_back(n);
  if (tabbable.empty()) return;
  FocusState& s = States()[view->hwnd()];
  Node* current = s.focus.In(view);
  size_t at = tabbable.size();
  for (size_t i = 0; i < tabbable.size(); ++i)
    if (tabbable[i] == current) at = i;
  const size_t count = tabbable.size();
  // With 3 stops, forwards from 2 gives (2 + 1) % 3 = 0 and backwards from 0 gives (0 + 2) % 3 =
  // 2. When none of them has the focus, at equals count: forwards starts at the first, backwards
  // at the last.
  size_t next = at == count ? (backwards ? count - 1 : 0) : (backwards ? (at + count - 1) % count : (at + 1) % count);
  FocusElement(view, tabbable[next], false);
}

void WindowFocusChanged(View* view, bool gained, HWND other) {
  if (Ours(view, other)) return;  // between the window and its own edits
  FocusState& s = States()[view->hwnd()];
  Change(view, s.focus.In(view), gained, false);
  if (!gained) return;
  // Read again after Change, whose handlers may have moved the focus.
  Node* focused = Shown(view, States()[view->hwnd()]);
  if (HWND edit = focused ? view->edits().Window(focused) : nullptr) SetFocus(edit);
}

void EditFocusChanged(View* view, Node* edit, bool gained, HWND other) {
  if (gained) {
    // A left button held down as the edit gains the focus counts as a click into it.
    Change(view, edit, true, GetKeyState(VK_LBUTTON) < 0);
    return;
  }
  if (Ours(view, other)) return;  // the focus moves on inside the page
  Change(view, States()[view->hwnd()].focus.In(view), false, false);
}

void RestyleFocus(View* view) {
  Node* focused = FocusedElement(view);
  if (Mark(focused, true)) Restyle(view);
}

void ForgetFocus(HWND hwnd) { States().erase(hwnd); }

}  // namespace hl
