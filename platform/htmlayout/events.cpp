#include "events.h"

namespace hl {

namespace {

struct Pointer {
  Node* pressed = nullptr;  // held by a use count while the button is down
};
std::map<HWND, Pointer>& Pointers() {
  static std::map<HWND, Pointer> pointers;
  return pointers;
}

// The nearest element (the node itself or an ancestor) that a built-in
// behavior turns clicks of into its own event.
Node* Clickable(Node* n, UINT& code) {
  for (; n; n = n->parent) {
    if (n->tag == "button") {
      code = BUTTON_CLICK;
      return n;
    }
    if (n->tag == "input") {
      const Attribute* type = n->Find("type");
      if (type && (type->value == "button" || type->value == "submit" || type->value == "reset")) {
        code = BUTTON_CLICK;
        return n;
      }
    }
    if (n->tag == "a" && n->Find("href")) {
      code = HYPERLINK_CLICK;
      return n;
    }
  }
  return nullptr;
}

// Sends one event: sinking (SINKING set) from the window's handlers in to
// the behaviors of the target's ancestors and of the target, then bubbling
// back out; `marked` sets HANDLED as a built-in behavior on the path took it.
BOOL Send(View* view, UINT group, UINT& cmd, Node* target, void* params, bool marked) {
  std::vector<EventHandler> handlers = view->handlers();  // a handler may change the list
  struct Step {
    LPELEMENT_EVENT_PROC proc;
    LPVOID tag;
    HELEMENT he;
  };
  std::vector<Step> inner;  // from the target out to the root
  for (Node* n = target; n; n = n->parent)
    for (const ElementHandler& b : n->behaviors)
      if (b.subscription & group) inner.push_back(Step{b.proc, b.tag, n});
  // The elements handlers are called with stay while they run: a handler
  // may take them out of the page (a script of an event raised inside).
  std::vector<Node*> held;
  for (Node* n = target; n; n = n->parent) {
    ++n->uses;
    held.push_back(n);
  }
  UINT* word = static_cast<UINT*>(params);
  BOOL taken = FALSE;
  auto run = [&](LPELEMENT_EVENT_PROC proc, LPVOID tag, HELEMENT he) {
    if (proc(tag, he, group, params)) {
      taken = TRUE;
      if (!(*word & SINKING)) *word |= HANDLED;
    }
  };
  *word = cmd | SINKING;
  for (const EventHandler& h : handlers)
    if (h.subscription & group) run(h.proc, h.tag, target);
  for (auto i = inner.rbegin(); i != inner.rend(); ++i) run(i->proc, i->tag, i->he);
  *word = cmd | (taken || marked ? HANDLED : 0);
  for (const Step& s : inner) run(s.proc, s.tag, s.he);
  for (auto i = handlers.rbegin(); i != handlers.rend(); ++i)
    if (i->subscription & group) run(i->proc, i->tag, target);
  cmd = *word;
  for (Node* n : held)  // from the target out: a removed subtree goes with its top
    if (--n->uses == 0) DropNode(n);
  return taken;
}

BOOL SendMouse(View* view, Node* target, UINT code, int x, int y, UINT buttons, bool marked) {
  MOUSE_PARAMS p = {};
  p.target = target;
  p.pos_document = POINT{x, y};
  p.pos = p.pos_document;
  RECT box;
  if (target && view->Box(target, ROOT_RELATIVE | BORDER_BOX, box)) p.pos = POINT{x - box.left, y - box.top};
  p.button_state = buttons;
  UINT cmd = code;
  return Send(view, HANDLE_MOUSE, cmd, target, &p, marked);
}

}  // namespace

BOOL SendBehaviorEvent(View* view, Node* target, Node* source, UINT code, UINT_PTR reason) {
  BEHAVIOR_EVENT_PARAMS p = {};
  p.heTarget = target;
  p.he = source ? source : target;
  p.reason = reason;
  UINT cmd = code;
  return Send(view, HANDLE_BEHAVIOR_EVENT, cmd, target, &p, false);
}

LRESULT HandleInput(View* view, UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
  HWND hwnd = view->hwnd();
  switch (msg) {
    case WM_MOUSEMOVE: {
      Node* target = view->NodeAt(x, y);
      UINT ignored = 0;
      SendMouse(view, target, MOUSE_MOVE, x, y, (wParam & MK_LBUTTON) ? MAIN_MOUSE_BUTTON : 0,
                Clickable(target, ignored) != nullptr);
      handled = TRUE;
      return 0;
    }
    case WM_LBUTTONDOWN: {
      Node* target = view->NodeAt(x, y);
      Pointer& p = Pointers()[hwnd];
      if (p.pressed) {
        Node* old = p.pressed;
        p.pressed = nullptr;
        if (--old->uses == 0) DropNode(old);
      }
      UINT code = 0;
      if (Node* c = Clickable(target, code)) {
        p.pressed = c;
        ++c->uses;
      }
      SetCapture(hwnd);
      // A press raises no behavior event of its own: the click is one event.
      SendMouse(view, target, MOUSE_DOWN, x, y, MAIN_MOUSE_BUTTON, p.pressed != nullptr);
      handled = TRUE;
      return 0;
    }
    case WM_LBUTTONUP: {
      Node* target = view->NodeAt(x, y);
      Pointer& p = Pointers()[hwnd];
      Node* pressed = p.pressed;
      p.pressed = nullptr;
      UINT code = 0;
      Node* clickable = Clickable(target, code);
      if (GetCapture() == hwnd) ReleaseCapture();
      SendMouse(view, target, MOUSE_UP, x, y, MAIN_MOUSE_BUTTON, clickable != nullptr);
      // A press and release on the same element is its click.
      if (clickable && clickable == pressed && pressed->view == view)
        SendBehaviorEvent(view, clickable, clickable, code, 0);
      if (pressed && --pressed->uses == 0) DropNode(pressed);
      handled = TRUE;
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      Node* target = view->NodeAt(x, y);
      SendMouse(view, target, MOUSE_DCLICK, x, y, MAIN_MOUSE_BUTTON, false);
      handled = TRUE;
      return 0;
    }
    case WM_COMMAND:
      if (lParam && view->edits().Command(view, wParam, lParam)) {
        handled = TRUE;
        return 0;
      }
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
        handled = TRUE;
        return TRUE;
      }
      return 0;
    case WM_DESTROY: {
      auto& pointers = Pointers();
      auto found = pointers.find(hwnd);
      if (found != pointers.end()) {
        Node* pressed = found->second.pressed;
        pointers.erase(found);
        if (pressed && --pressed->uses == 0) DropNode(pressed);
      }
      return 0;
    }
    default:
      return 0;
  }
}

}  // namespace hl

extern "C" HLDOM_RESULT WINAPI HTMLayoutSendEvent(HELEMENT he, UINT code, HELEMENT source, UINT_PTR reason,
                                                  BOOL* handled) {
  auto* target = static_cast<hl::Node*>(he);
  if (!target) return HLDOM_INVALID_HANDLE;
  if (!target->view) return HLDOM_PASSIVE_HANDLE;
  BOOL taken = hl::SendBehaviorEvent(target->view, target, static_cast<hl::Node*>(source), code, reason);
  if (handled) *handled = taken;
  return HLDOM_OK;
}
