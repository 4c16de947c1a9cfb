/*
 * Finds the main frame's status bar and passes command ids to the main window: SendCommand waits
 * for the handler, PostCommand only queues the message, and both return 0 without a main window.
 */
#include "MainFrm.h"
#include "internal.h"

namespace plan {

CStatusBar* StatusBar() {
  if (!uiInfo.mainFrame) return nullptr;
  CWnd* bar = uiInfo.mainFrame->GetMessageBar();
  return bar && bar->IsKindOf(RUNTIME_CLASS(CStatusBar)) ? static_cast<CStatusBar*>(bar) : nullptr;
}

void SetPaneText(int pane, const char* text) {
  if (CStatusBar* bar = StatusBar()) bar->SetPaneText(pane, text);
}

LRESULT SendCommand(UINT id) {
  CWnd* main = AfxGetMainWnd();
  return main ? ::SendMessageA(main->m_hWnd, WM_COMMAND, id, 0) : 0;
}

BOOL PostCommand(UINT id) {
  CWnd* main = AfxGetMainWnd();
  return main ? ::PostMessageA(main->m_hWnd, WM_COMMAND, id, 0) : FALSE;
}

}  // namespace plan
