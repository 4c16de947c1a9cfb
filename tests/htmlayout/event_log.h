// A window handler that logs every event it sees, for the event tests.
#pragma once
#include <string>
#include <vector>

#include "layer_fixture.h"

namespace layer_test {

struct Seen {
  UINT group;
  UINT cmd;
  std::string target;  // id of the target element
  int handler;
  UINT value;          // key events: the key code; mouse events: the button state
};

struct Recorder {
  std::vector<Seen>* log;
  int id;
  BOOL answer;
};

inline BOOL CALLBACK Record(LPVOID tag, HELEMENT he, UINT group, LPVOID params) {
  auto* r = static_cast<Recorder*>(tag);
  HELEMENT target = nullptr;
  UINT cmd = *static_cast<UINT*>(params), value = 0;
  switch (group) {
    case HANDLE_MOUSE:
      target = static_cast<MOUSE_PARAMS*>(params)->target;
      value = static_cast<MOUSE_PARAMS*>(params)->button_state;
      break;
    case HANDLE_BEHAVIOR_EVENT: target = static_cast<BEHAVIOR_EVENT_PARAMS*>(params)->heTarget; break;
    case HANDLE_FOCUS: target = static_cast<FOCUS_PARAMS*>(params)->target; break;
    case HANDLE_KEY:
      target = static_cast<KEY_PARAMS*>(params)->target;
      value = static_cast<KEY_PARAMS*>(params)->key_code;
      break;
    case HANDLE_TIMER: target = he; break;
    default: break;
  }
  r->log->push_back(Seen{group, cmd, target ? AttributeOf(target, "id") : "", r->id, value});
  return r->answer;
}

class EventLogTest : public LayerTest {
 protected:
  void Click(HELEMENT he) {
    RECT box = Box(he);
    LPARAM at = MAKELPARAM(box.left + 2, box.top + 2);
    SendMessageW(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(hwnd_, WM_LBUTTONUP, 0, at);
  }
  // The events of a group and code, both phases.
  std::vector<Seen> Of(UINT group, UINT code) {
    std::vector<Seen> out;
    for (const Seen& s : log_)
      if (s.group == group && (s.cmd & 0x7FFF) == code) out.push_back(s);
    return out;
  }
  // The bubbling events of a group as "code:target" entries, in order.
  std::string Bubbling(UINT group, const char* const* names) {
    std::string out;
    for (const Seen& s : log_) {
      if (s.group != group || (s.cmd & SINKING)) continue;
      if (!out.empty()) out += "|";
      out += std::string(names[s.cmd & 0x7FFF]) + ":" + s.target;
    }
    return out;
  }
  // Tab (with Shift: backwards) pressed in the window.
  void Tab(bool shift = false) {
    SetShift(shift);
    SendMessageW(hwnd_, WM_KEYDOWN, VK_TAB, 1);
    SetShift(false);
  }
  static void SetShift(bool down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
  }
  // The element that has the focus by the focus events seen, or "".
  std::string Focused() {
    std::string id;
    for (const Seen& s : log_)
      if (s.group == HANDLE_FOCUS && !(s.cmd & SINKING)) id = (s.cmd & 0x7FFF) == FOCUS_GOT ? s.target : "";
    return id;
  }
  std::vector<Seen> log_;
};

}  // namespace layer_test
