/*
 * Runs at most one timer per element on top of the window's own timers, with ids from a range kept
 * for the purpose. HTMLayoutSetTimer starts, re-arms or stops a timer and records it in a map kept
 * per window. HandleTimer looks a WM_TIMER id up there and hands the element to Deliver. The two
 * drop functions end timers whose element has left the view, or those of a whole window. An entry
 * in the map and its window timer are removed together.
 */
#include "timers.h"

#include <map>
#include <memory>

#include "held_node.h"
#include "view.h"

namespace hl {

namespace {

const UINT_PTR kFirstTimerId = 0x7F480000;
const UINT_PTR kTimerIds = 0x10000;

using Timers = std::map<UINT_PTR, std::unique_ptr<HeldNode>>;  // window timer id -> element

std::map<HWND, Timers>& All() {
  static std::map<HWND, Timers> all;
  return all;
}

bool Ours(WPARAM id) { return id >= kFirstTimerId && id < kFirstTimerId + kTimerIds; }

// The element's own behaviors first, then the window's handlers; the first
// that takes it ends the delivery.
void Deliver(View* view, Node* n) {
  // A handler can take the element out of the page or change either handler list, so the node is
  // held and both loops walk copies.
  HeldNode hold(n);
  TIMER_PARAMS p = {0};
  std::vector<ElementHandler> behaviors = n->behaviors;
  for (const ElementHandler& b : behaviors)
    if ((b.subscription & HANDLE_TIMER) && b.proc(b.tag, n, HANDLE_TIMER, &p)) return;
  std::vector<EventHandler> handlers = view->handlers();
  for (const EventHandler& h : handlers)
    if ((h.subscription & HANDLE_TIMER) && h.proc(h.tag, n, HANDLE_TIMER, &p)) return;
}

}  // namespace

bool HandleTimer(View* view, WPARAM id) {
  if (!Ours(id)) return false;
  HWND hwnd = view->hwnd();
  Timers& timers = All()[hwnd];
  auto found = timers.find(id);
  Node* n = found == timers.end() ? nullptr : found->second->In(view);
  // The window timer would go on firing for an element that is gone, so it is stopped here. The
  // answer is still true, because the id lies in the layer's range.
  if (!n) {
    KillTimer(hwnd, id);
    if (found != timers.end()) timers.erase(found);
    return true;
  }
  Deliver(view, n);
  return true;
}

void DropStaleTimers(View* view) {
  auto all = All().find(view->hwnd());
  if (all == All().end()) return;
  Timers& timers = all->second;
  for (auto i = timers.begin(); i != timers.end();) {
    if (i->second->In(view)) {
      ++i;
      continue;
    }
    KillTimer(view->hwnd(), i->first);
    i = timers.erase(i);
  }
}

void DropTimers(HWND hwnd) {
  auto found = All().find(hwnd);
  if (found == All().end()) return;
  for (auto& t : found->second) KillTimer(hwnd, t.first);
  All().erase(found);
}

}  // namespace hl

extern "C" HLDOM_RESULT WINAPI HTMLayoutSetTimer(HELEMENT he, UINT milliseconds) {
  auto* n = static_cast<hl::Node*>(he);
  if (!n) return HLDOM_INVALID_HANDLE;
  if (!n->view) return HLDOM_PASSIVE_HANDLE;
  HWND hwnd = n->view->hwnd();
  hl::Timers& timers = hl::All()[hwnd];
  auto mine = timers.end();
  // An element that already has a timer keeps its id, and SetTimer with a known id replaces the
  // period instead of adding a second timer.
  for (auto i = timers.begin(); i != timers.end(); ++i)
    if (i->second->get() == n) mine = i;
  if (milliseconds == 0) {
    if (mine != timers.end()) {
      KillTimer(hwnd, mine->first);
      timers.erase(mine);
    }
    return HLDOM_OK;
  }
  UINT_PTR id = 0;
  if (mine != timers.end()) {
    id = mine->first;
  } else {
    // Takes the lowest free id: with 0x7F480000 and 0x7F480001 in use it is 0x7F480002. If the
    // whole range is in use, id stays 0 and the call fails.
    for (UINT_PTR candidate = hl::kFirstTimerId; candidate < hl::kFirstTimerId + hl::kTimerIds && !id; ++candidate)
      if (!timers.count(candidate)) id = candidate;
    if (!id) return HLDOM_OPERATION_FAILED;
    timers[id].reset(new hl::HeldNode(n));
  }
  if (!SetTimer(hwnd, id, milliseconds, nullptr)) {
    timers.erase(id);
    return HLDOM_OPERATION_FAILED;
  }
  return HLDOM_OK;
}
