#include "events.h"

#include "focus.h"
#include "held_node.h"
#include "option_lists.h"
#include "timers.h"

namespace hl {

namespace {

struct Pointer {
  HeldNode pressed;  // the clickable element a press began on
  HeldNode hover;    // the element under the pointer
  bool tracking = false;  // TrackMouseEvent asked for the leaving
};
std::map<HWND, Pointer>& Pointers() {
  static std::map<HWND, Pointer> pointers;
  return pointers;
}

// A button's element: `button` and `input` of the button types.
bool IsButton(const Node* n) {
  if (n->tag == "button") return true;
  if (n->tag != "input") return false;
  const Attribute* type = n->Find("type");
  return type && (type->value == "button" || type->value == "submit" || type->value == "reset");
}

// The nearest element (the node itself or an ancestor) that a built-in
// behavior turns clicks of into its own event.
Node* Clickable(Node* n, UINT& code) {
  for (; n; n = n->parent) {
    if (IsButton(n)) {
      code = BUTTON_CLICK;
      return n;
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
  p.alt_state = KeyboardStates();
  return SendEvent(view, HANDLE_MOUSE, code, target, &p, marked);
}

// The pointer moved onto another element: the old one is left, the new one
// entered (each sinking, then bubbling).
void Hover(View* view, Pointer& pointer, Node* target, int x, int y, UINT buttons) {
  Node* old = pointer.hover.In(view);
  if (old == target) return;
  HeldNode left(old);
  pointer.hover.Reset(target);
  if (old) SendMouse(view, old, MOUSE_LEAVE, x, y, buttons, false);
  if (target) SendMouse(view, target, MOUSE_ENTER, x, y, buttons, false);
}

UINT Buttons(WPARAM keys) {
  return ((keys & MK_LBUTTON) ? MAIN_MOUSE_BUTTON : 0) | ((keys & MK_RBUTTON) ? PROP_MOUSE_BUTTON : 0) |
         ((keys & MK_MBUTTON) ? MIDDLE_MOUSE_BUTTON : 0);
}

// Which built-in behavior answers a key pressed on the focused element.
enum class KeyAction { None, NextFocus, PreviousFocus, Click, SelectionUp, SelectionDown };

KeyAction ActionOf(Node* target, UINT vk, LPARAM lParam) {
  if (vk == VK_TAB) return GetKeyState(VK_SHIFT) < 0 ? KeyAction::PreviousFocus : KeyAction::NextFocus;
  if (!target) return KeyAction::None;
  const bool repeated = (lParam & (1 << 30)) != 0;
  if ((vk == VK_RETURN || vk == VK_SPACE) && !repeated && IsButton(target)) return KeyAction::Click;
  if (IsOptionList(target)) {
    if (vk == VK_UP) return KeyAction::SelectionUp;
    if (vk == VK_DOWN) return KeyAction::SelectionDown;
  }
  return KeyAction::None;
}

}  // namespace

UINT KeyboardStates() {
  return (GetKeyState(VK_CONTROL) < 0 ? CONTROL_KEY_PRESSED : 0) | (GetKeyState(VK_SHIFT) < 0 ? SHIFT_KEY_PRESSED : 0) |
         (GetKeyState(VK_MENU) < 0 ? ALT_KEY_PRESSED : 0);
}

BOOL SendEvent(View* view, UINT group, UINT code, Node* target, void* params, bool marked) {
  UINT cmd = code;
  return Send(view, group, cmd, target, params, marked);
}

BOOL SendBehaviorEvent(View* view, Node* target, Node* source, UINT code, UINT_PTR reason) {
  BEHAVIOR_EVENT_PARAMS p = {};
  p.heTarget = target;
  p.he = source ? source : target;
  p.reason = reason;
  return SendEvent(view, HANDLE_BEHAVIOR_EVENT, code, target, &p, false);
}

bool HandleKey(View* view, Node* target, UINT msg, WPARAM wParam, LPARAM lParam) {
  const UINT code = msg == WM_KEYDOWN ? KEY_DOWN : msg == WM_KEYUP ? KEY_UP : KEY_CHAR;
  const KeyAction action = code == KEY_DOWN ? ActionOf(target, static_cast<UINT>(wParam), lParam) : KeyAction::None;
  KEY_PARAMS p = {};
  p.target = target ? target : view->root();
  p.key_code = static_cast<UINT>(wParam);
  p.alt_state = KeyboardStates();
  HeldNode hold(target);
  if (SendEvent(view, HANDLE_KEY, code, static_cast<Node*>(p.target), &p, action != KeyAction::None)) return true;
  if (target && target->view != view) return true;  // a handler took it out of the page
  switch (action) {
    case KeyAction::NextFocus: MoveFocus(view, false); return true;
    case KeyAction::PreviousFocus: MoveFocus(view, true); return true;
    case KeyAction::Click: SendBehaviorEvent(view, target, target, BUTTON_CLICK, 0); return true;
    case KeyAction::SelectionUp: MoveSelection(view, target, -1); return true;
    case KeyAction::SelectionDown: MoveSelection(view, target, 1); return true;
    case KeyAction::None: return false;
  }
  return false;
}

void ForgetInput(HWND hwnd) {
  Pointers().erase(hwnd);
  ForgetFocus(hwnd);
  DropTimers(hwnd);
}

void LaidOut(View* view) {
  RestyleFocus(view);
  DropStaleTimers(view);
}

LRESULT HandleInput(View* view, UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
  const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
  HWND hwnd = view->hwnd();
  switch (msg) {
    case WM_MOUSEMOVE: {
      Node* target = view->NodeAt(x, y);
      Pointer& p = Pointers()[hwnd];
      if (!p.tracking) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, hwnd, 0};
        p.tracking = TrackMouseEvent(&track) != FALSE;
      }
      Hover(view, p, target, x, y, Buttons(wParam));
      UINT ignored = 0;
      SendMouse(view, target, MOUSE_MOVE, x, y, Buttons(wParam), Clickable(target, ignored) != nullptr);
      handled = TRUE;
      return 0;
    }
    case WM_MOUSELEAVE: {
      Pointer& p = Pointers()[hwnd];
      p.tracking = false;
      Hover(view, p, nullptr, -1, -1, 0);
      handled = TRUE;
      return 0;
    }
    case WM_MOUSEWHEEL: {
      POINT at = {x, y};  // screen coordinates
      ScreenToClient(hwnd, &at);
      Node* target = view->NodeAt(at.x, at.y);
      const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      SendMouse(view, target, MOUSE_WHEEL, at.x, at.y, static_cast<UINT>(notches), false);
      handled = TRUE;
      return 0;
    }
    case WM_LBUTTONDOWN: {
      Node* target = view->NodeAt(x, y);
      HeldNode hold(target);
      Pointer& p = Pointers()[hwnd];
      UINT code = 0;
      p.pressed.Reset(Clickable(target, code));
      SetCapture(hwnd);
      // A press raises no behavior event of its own: the click is one event.
      BOOL taken = SendMouse(view, target, MOUSE_DOWN, x, y, MAIN_MOUSE_BUTTON, p.pressed.get() != nullptr);
      if (!taken && target && target->view == view) {
        FocusElement(view, FocusTargetOf(target), true);
        if (target->view == view && target->tag == "option") SelectOption(view, target);
      } else if (!taken) {
        FocusElement(view, nullptr, true);
      }
      handled = TRUE;
      return 0;
    }
    case WM_LBUTTONUP: {
      Node* target = view->NodeAt(x, y);
      Pointer& p = Pointers()[hwnd];
      HeldNode pressed(p.pressed.get());
      p.pressed.Reset(nullptr);
      UINT code = 0;
      Node* clickable = Clickable(target, code);
      if (GetCapture() == hwnd) ReleaseCapture();
      SendMouse(view, target, MOUSE_UP, x, y, MAIN_MOUSE_BUTTON, clickable != nullptr);
      // A press and release on the same element is its click.
      if (clickable && clickable == pressed.get() && pressed.In(view))
        SendBehaviorEvent(view, clickable, clickable, code, 0);
      handled = TRUE;
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      Node* target = view->NodeAt(x, y);
      SendMouse(view, target, MOUSE_DCLICK, x, y, MAIN_MOUSE_BUTTON, false);
      handled = TRUE;
      return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      HandleKey(view, FocusedElement(view), msg, wParam, lParam);
      handled = TRUE;
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      WindowFocusChanged(view, msg == WM_SETFOCUS, reinterpret_cast<HWND>(wParam));
      handled = TRUE;
      return 0;
    case WM_TIMER:
      if (HandleTimer(view, wParam)) {
        handled = TRUE;
        return 0;
      }
      return 0;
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
