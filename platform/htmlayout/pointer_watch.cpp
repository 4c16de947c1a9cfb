#include "pointer_watch.h"

#include <map>

namespace hl {

namespace {

// Element handles held by a use count while kept.
class Kept {
 public:
  Kept() = default;
  Kept(const Kept&) = delete;
  Kept& operator=(const Kept&) = delete;
  ~Kept() { Set(nullptr); }
  void Set(HELEMENT he) {
    if (he) HTMLayout_UseElement(he);
    if (he_) HTMLayout_UnuseElement(he_);
    he_ = he;
  }
  HELEMENT get() const { return he_; }

 private:
  HELEMENT he_ = nullptr;
};

struct Pointer {
  Kept pressed;
  Kept moved;     // latest move target
  Kept previous;  // the one before it
};

std::map<HWND, Pointer>& Pointers() {
  static std::map<HWND, Pointer> pointers;
  return pointers;
}

HWND WindowOf(HELEMENT he) {
  HWND hwnd = nullptr;
  if (he) HTMLayoutGetElementHwnd(he, &hwnd, TRUE);
  return hwnd;
}

// Windows gone since: what they kept is let go of.
void ForgetClosedWindows() {
  auto& pointers = Pointers();
  for (auto i = pointers.begin(); i != pointers.end();) {
    if (IsWindow(i->first)) ++i;
    else i = pointers.erase(i);
  }
}

// A window's watcher: its tag is the window.
BOOL CALLBACK Watch(LPVOID tag, HELEMENT, UINT group, LPVOID params) {
  if (group != HANDLE_MOUSE || !params) return FALSE;
  auto* mouse = static_cast<MOUSE_PARAMS*>(params);
  auto found = Pointers().find(static_cast<HWND>(tag));
  if (found == Pointers().end()) return FALSE;
  Pointer& p = found->second;
  const UINT code = mouse->cmd & ~(SINKING | HANDLED);
  if (mouse->cmd & SINKING) {
    // Before any element's behavior sees the event.
    if (code == MOUSE_DOWN) p.pressed.Set(mouse->target);
    if (code == MOUSE_MOVE) {
      p.previous.Set(p.moved.get());
      p.moved.Set(mouse->target);
    }
  } else if (code == MOUSE_UP) {
    p.pressed.Set(nullptr);  // after every behavior saw the release
  }
  return FALSE;
}

}  // namespace

void WatchPointer(HELEMENT he) {
  HWND hwnd = WindowOf(he);
  if (!hwnd) return;
  ForgetClosedWindows();
  // Attached once per window: a window that lost it (a new one of the same
  // handle) starts afresh.
  if (!HTMLayoutWindowDetachEventHandler(hwnd, &Watch, hwnd)) Pointers().erase(hwnd);
  Pointers()[hwnd];
  HTMLayoutWindowAttachEventHandler(hwnd, &Watch, hwnd, HANDLE_MOUSE);
}

HELEMENT PressTarget(HELEMENT he) {
  auto found = Pointers().find(WindowOf(he));
  return found == Pointers().end() ? nullptr : found->second.pressed.get();
}

HELEMENT PreviousMoveTarget(HELEMENT he) {
  auto found = Pointers().find(WindowOf(he));
  return found == Pointers().end() ? nullptr : found->second.previous.get();
}

}  // namespace hl
