// Answers the message boxes that the calling thread opens, so that tests of
// code with modal message boxes never wait for a user.
#pragma once
#include <windows.h>

#include <set>
#include <string>
#include <vector>

namespace testing_support {

struct AnsweredBox {
  std::string caption;  // ANSI, in the process's code page
  std::string text;
  HWND owner = nullptr;
  std::vector<int> buttons;  // control ids of its buttons
};

// While it lives, every message box of this thread is answered at once with
// `button` (a WM_COMMAND to the box), and its caption and text are kept.
class MessageBoxAnswerer {
 public:
  explicit MessageBoxAnswerer(int button = IDOK);
  ~MessageBoxAnswerer();
  MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
  MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

  const std::vector<AnsweredBox>& Boxes() const { return m_boxes; }
  size_t Count() const { return m_boxes.size(); }
  void Clear() { m_boxes.clear(); }

 private:
  static LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam);

  int m_button;
  HHOOK m_hook;
  std::vector<AnsweredBox> m_boxes;
  std::set<HWND> m_open;  // answered, not yet destroyed (a box may be activated again)
};

}  // namespace testing_support
