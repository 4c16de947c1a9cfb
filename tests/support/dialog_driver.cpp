/*
 * Watches window activation on the constructing thread through a CBT hook and plays one scripted
 * step on each dialog that becomes active. CbtHook decides whether a window is due a step, and Run
 * records the dialog, fills it and posts its ending. The hook finds its driver through a global,
 * so the driver built last gets the events. Queue the steps before the code under test opens its
 * dialog, since a dialog that finds none is cancelled.
 */
#include "dialog_driver.h"

namespace testing_support {

namespace {
DialogDriver* g_driver = nullptr;
// Message boxes share the class #32770 with other dialogs; a child with this id tells them apart.
const int kMessageBoxTextId = 0xFFFF;

bool IsDialog(HWND hwnd) {
  char cls[32] = {};
  GetClassNameA(hwnd, cls, sizeof(cls));
  return lstrcmpA(cls, "#32770") == 0;
}
bool IsMessageBox(HWND hwnd) { return IsDialog(hwnd) && GetDlgItem(hwnd, kMessageBoxTextId); }

std::string TextOf(HWND hwnd) {
  char text[2048] = {};
  GetWindowTextA(hwnd, text, sizeof(text));
  return text;
}

BOOL CALLBACK CollectEdit(HWND child, LPARAM lParam) {
  char cls[16] = {};
  GetClassNameA(child, cls, sizeof(cls));
  if (lstrcmpiA(cls, "Edit") == 0)
    reinterpret_cast<SeenDialog*>(lParam)->texts.push_back({GetDlgCtrlID(child), TextOf(child)});
  return TRUE;
}
}  // namespace

POINT FreeClientPoint(HWND dialog) {
  RECT client;
  GetClientRect(dialog, &client);
  // Scans every second pixel from the bottom right: a 200 x 100 client area tries (199,99), then
  // (197,99). CWP_ALL makes hidden and disabled controls count as occupied too.
  for (int y = client.bottom - 1; y >= 0; y -= 2)
    for (int x = client.right - 1; x >= 0; x -= 2) {
      POINT p = {x, y};
      if (ChildWindowFromPointEx(dialog, p, CWP_ALL) == dialog) return p;
    }
  return POINT{0, 0};
}

DialogDriver::DialogDriver() : m_hook(SetWindowsHookExW(WH_CBT, CbtHook, nullptr, GetCurrentThreadId())) {
  g_driver = this;
}

DialogDriver::~DialogDriver() {
  UnhookWindowsHookEx(m_hook);
  if (g_driver == this) g_driver = nullptr;
}

DialogDriver& DialogDriver::Then(DialogStep step) {
  m_steps.push_back(std::move(step));
  return *this;
}

LRESULT CALLBACK DialogDriver::CbtHook(int code, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = reinterpret_cast<HWND>(wParam);
  DialogDriver* d = g_driver;
  // Handle values can be reused, so a later dialog with this one must count as new.
  if (d && code == HCBT_DESTROYWND) d->m_done.erase(hwnd);
  // A message box hides (and so gives the activation back to its dialog)
  // before it is destroyed: its dialog takes its next step when active again.
  if (d && code == HCBT_ACTIVATE && IsMessageBox(hwnd)) d->m_done.erase(GetWindow(hwnd, GW_OWNER));
  // Wine reports the activation of a window several times, and also that of
  // other processes' windows.
  if (d && code == HCBT_ACTIVATE && GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId() &&
      IsDialog(hwnd) && !IsMessageBox(hwnd) && !d->m_done.count(hwnd)) {
    // Marked before Run, so that an activation raised while the step runs doesn't take another
    // step.
    d->m_done.insert(hwnd);
    d->Run(hwnd);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void DialogDriver::Run(HWND dialog) {
  SeenDialog seen = {dialog, {}, GetWindow(dialog, GW_OWNER), {}};
  GetWindowRect(dialog, &seen.rect);
  EnumChildWindows(dialog, CollectEdit, reinterpret_cast<LPARAM>(&seen));
  m_seen.push_back(seen);
  DialogStep step;
  step.end = DialogStep::kCancel;
  // The index moves on before inspect runs, so a dialog opened from inspect takes the following
  // step.
  if (m_next < m_steps.size()) step = m_steps[m_next++];
  if (step.inspect) step.inspect(dialog);
  for (const auto& t : step.texts) SetDlgItemTextA(dialog, t.first, t.second.c_str());
  HWND keysTo = step.keysTo ? GetDlgItem(dialog, step.keysTo) : dialog;
  // Posted messages wait for the dialog's own loop and keep their order, so the keys arrive before
  // the ending. The BYTE cast stops sign extension: 0xE9 stays 0xE9.
  for (char c : step.keys) PostMessageA(keysTo, WM_CHAR, static_cast<BYTE>(c), 1);
  switch (step.end) {
    case DialogStep::kOk:
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
      break;
    case DialogStep::kCancel:
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      break;
    case DialogStep::kRightPress: {
      POINT p = FreeClientPoint(dialog);
      PostMessageA(dialog, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
      break;
    }
    case DialogStep::kNothing:
      break;
  }
}

}  // namespace testing_support
