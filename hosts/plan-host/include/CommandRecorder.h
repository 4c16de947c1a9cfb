// Records every WM_COMMAND that reaches the main window: id, lParam and
// whether it was sent or posted, in the order the window gets them.
#pragma once
#include <windows.h>

#include <deque>
#include <vector>

struct RecordedCommand {
  UINT id;
  LPARAM lParam;
  bool posted;
};

class CCommandRecorder {
 public:
  CCommandRecorder();
  ~CCommandRecorder();

  void Watch(HWND window);
  // From the window's procedure, for each WM_COMMAND.
  void OnCommand(WPARAM wParam, LPARAM lParam);

  const std::vector<RecordedCommand>& Commands() const { return m_commands; }
  std::vector<UINT> Ids() const;
  void Clear() { m_commands.clear(); }

 private:
  static LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam);

  HWND m_window = nullptr;
  HHOOK m_hook = nullptr;
  std::deque<MSG> m_retrieved;  // posted, taken from the queue, not yet in the window
  std::vector<RecordedCommand> m_commands;
};
