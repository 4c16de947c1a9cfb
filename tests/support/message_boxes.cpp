/*
 * Answers message boxes opened on the constructing thread, so that a test never waits for a click.
 * A CBT hook catches each box as it becomes active, stores its caption, text, owner and button
 * ids, and posts the chosen button's command. The hook reaches its object through a global, so the
 * answerer built last is in charge.
 */
#include "message_boxes.h"

namespace testing_support {

namespace {
MessageBoxAnswerer* g_answerer = nullptr;
const int kMessageBoxTextId = 0xFFFF;  // the static that holds a message box's text

std::string WindowTextA(HWND hwnd) {
  char text[2048] = {};
  GetWindowTextA(hwnd, text, sizeof(text));
  return text;
}
}  // namespace

MessageBoxAnswerer::MessageBoxAnswerer(int button)
    : m_button(button), m_hook(SetWindowsHookExW(WH_CBT, CbtHook, nullptr, GetCurrentThreadId())) {
  g_answerer = this;
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
  UnhookWindowsHookEx(m_hook);
  if (g_answerer == this) g_answerer = nullptr;
}

LRESULT CALLBACK MessageBoxAnswerer::CbtHook(int code, WPARAM wParam, LPARAM lParam) {
  HWND box = reinterpret_cast<HWND>(wParam);
  // Forgetting the box lets a later one with the same handle value be answered too.
  if (code == HCBT_DESTROYWND && g_answerer) g_answerer->m_open.erase(box);
  // Wine also reports the activation of other processes' windows here.
  const bool ours = GetWindowThreadProcessId(box, nullptr) == GetCurrentThreadId();
  if (code == HCBT_ACTIVATE && ours && g_answerer && !g_answerer->m_open.count(box)) {
    char cls[32] = {};
    GetClassNameA(box, cls, sizeof(cls));
    if (lstrcmpA(cls, "#32770") == 0 && GetDlgItem(box, kMessageBoxTextId)) {
      // A box can be activated repeatedly; being in m_open keeps it to one record and one answer.
      g_answerer->m_open.insert(box);
      AnsweredBox answered{WindowTextA(box), WindowTextA(GetDlgItem(box, kMessageBoxTextId)),
                           GetWindow(box, GW_OWNER), {}};
      for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char childClass[16] = {};
        GetClassNameA(c, childClass, sizeof(childClass));
        if (lstrcmpiA(childClass, "Button") == 0) answered.buttons.push_back(GetDlgCtrlID(c));
      }
      g_answerer->m_boxes.push_back(answered);
      // Posted, as the box is still being activated: its own loop takes the command later. With
      // IDYES (6), a box that has that button closes and returns 6.
      PostMessageW(box, WM_COMMAND, g_answerer->m_button, 0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace testing_support
