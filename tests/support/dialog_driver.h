// Drives the dialogs that the calling thread opens: each new dialog window
// (not a message box) takes the next scripted step when it is first
// activated, and again after a message box it raised has closed. A step sets
// control texts, posts characters, and then presses OK, Cancel, or the right
// button on the dialog outside its controls. Without a step left, a dialog is
// cancelled, so that no test waits for a user.
#pragma once
#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct DialogStep {
  enum End { kOk, kCancel, kRightPress, kNothing };
  std::vector<std::pair<int, std::string>> texts;  // control id, ANSI text
  int keysTo = 0;                                  // control for the posted characters
  std::string keys;                                // each byte posted as WM_CHAR
  End end = kOk;
  std::function<void(HWND)> inspect;               // runs first, while the dialog is active
};

struct SeenDialog {
  HWND hwnd;
  RECT rect;                                   // screen rectangle when the step ran
  HWND owner;
  std::vector<std::pair<int, std::string>> texts;  // the edits' texts before the step
};

class DialogDriver {
 public:
  DialogDriver();
  ~DialogDriver();
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  DialogDriver& Then(DialogStep step);
  DialogDriver& Ok(int id, const std::string& text) { return Then({{{id, text}}, 0, "", DialogStep::kOk, nullptr}); }
  DialogDriver& Cancel() { return Then({{}, 0, "", DialogStep::kCancel, nullptr}); }

  const std::vector<SeenDialog>& Seen() const { return m_seen; }
  size_t StepsLeft() const { return m_steps.size() - m_next; }

 private:
  static LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam);
  void Run(HWND dialog);

  HHOOK m_hook;
  std::vector<DialogStep> m_steps;
  size_t m_next = 0;
  std::vector<SeenDialog> m_seen;
  std::set<HWND> m_done;  // acted on, waiting for a message box of theirs to close
};

// A client point of the dialog that lies on no control.
POINT FreeClientPoint(HWND dialog);

}  // namespace testing_support
