// The behaviors that turn the pointer's actions into one event of their own.
#include "behavior_dom.h"
#include "named_behaviors.h"
#include "pointer_watch.h"

namespace htmlayout {

namespace {

UINT Code(const MOUSE_PARAMS& params) { return params.cmd & ~(SINKING | HANDLED); }

// Bubbling and not yet taken by an element inside.
bool Ours(const MOUSE_PARAMS& params) { return !(params.cmd & (SINKING | HANDLED)); }

void Raise(HELEMENT he, UINT code) { HTMLayoutSendEvent(he, code, he, 0, nullptr); }

}  // namespace

void click_behavior::attached(HELEMENT he) { hl::WatchPointer(he); }

BOOL click_behavior::handle_mouse(HELEMENT he, MOUSE_PARAMS& params) {
  if (!Ours(params)) return FALSE;
  switch (Code(params)) {
    case MOUSE_DOWN:
      return TRUE;
    case MOUSE_UP:
      if (!hl::Within(hl::PressTarget(he), he)) return FALSE;
      Raise(he, code_);
      return TRUE;
    default:
      return FALSE;
  }
}

void hover_click_behavior::attached(HELEMENT he) { hl::WatchPointer(he); }

BOOL hover_click_behavior::handle_mouse(HELEMENT he, MOUSE_PARAMS& params) {
  const UINT code = Code(params);
  if (code == MOUSE_MOVE && (params.cmd & SINKING)) {
    // The pointer came from outside: the watcher saw this move first.
    if (hl::Within(params.target, he) && !hl::Within(hl::PreviousMoveTarget(he), he)) Raise(he, BUTTON_CLICK);
    return FALSE;
  }
  return Ours(params) && (code == MOUSE_DOWN || code == MOUSE_UP);
}

}  // namespace htmlayout
