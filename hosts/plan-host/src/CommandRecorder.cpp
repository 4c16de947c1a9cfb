/*
 * Tells posted commands from sent ones by seeing them twice. The hook queues each WM_COMMAND taken
 * from the thread's queue for the watched window; OnCommand then checks whether the arriving
 * command equals the oldest queued one. Watch has to run on the window's own thread, since the
 * hook covers the calling thread only.
 */
#include "CommandRecorder.h"

namespace {
CCommandRecorder* g_recorder = nullptr;  // the one that watches this thread
}

CCommandRecorder::CCommandRecorder() = default;

CCommandRecorder::~CCommandRecorder() {
  if (m_hook) UnhookWindowsHookEx(m_hook);
  if (g_recorder == this) g_recorder = nullptr;
}

void CCommandRecorder::Watch(HWND window) {
  m_window = window;
  g_recorder = this;
  if (!m_hook) m_hook = SetWindowsHookExA(WH_GETMESSAGE, GetMessageHook, nullptr, GetCurrentThreadId());
}

LRESULT CALLBACK CCommandRecorder::GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  // A message merely peeked at stays in the queue and would be counted twice without the PM_REMOVE
  // test.
  if (code == HC_ACTION && wParam == PM_REMOVE && g_recorder && msg->message == WM_COMMAND &&
      msg->hwnd == g_recorder->m_window)
    g_recorder->m_retrieved.push_back(*msg);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CCommandRecorder::OnCommand(WPARAM wParam, LPARAM lParam) {
  bool posted = !m_retrieved.empty() && m_retrieved.front().wParam == wParam &&
                m_retrieved.front().lParam == lParam;
  if (posted) m_retrieved.pop_front();
  m_commands.push_back({static_cast<UINT>(LOWORD(wParam)), lParam, posted});
}

std::vector<UINT> CCommandRecorder::Ids() const {
  std::vector<UINT> ids;
  for (const RecordedCommand& c : m_commands) ids.push_back(c.id);
  return ids;
}
