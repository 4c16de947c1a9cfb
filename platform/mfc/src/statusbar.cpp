/*
 * Wraps the common status bar control with one stretching pane followed by fixed ones.
 * SetIndicators sets the pane count and must come first, because the width and text methods reject
 * an index outside it.
 */
#include "mfc/statusbar.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CStatusBar, CWnd)

CStatusBar::CStatusBar() : m_count(0), m_widths() {}
CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT nID) {
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  return CreateEx(0, STATUSCLASSNAMEA, "", style | WS_CHILD, CRect(), parent, nID);
}

BOOL CStatusBar::SetIndicators(const UINT*, int count) {
  if (count < 1 || count > kMaxPanes) return FALSE;
  m_count = count;
  // Pane 0 takes the space left over, so its stored width isn't used.
  for (int i = 0; i < count; ++i) m_widths[i] = i == 0 ? 0 : 120;
  UpdateLayout();
  return TRUE;
}

void CStatusBar::SetPaneWidth(int index, int width) {
  if (index <= 0 || index >= m_count) return;
  m_widths[index] = width;
  UpdateLayout();
}

void CStatusBar::UpdateLayout() {
  // Makes the control fit its parent before its client width is read.
  SendMessage(WM_SIZE);
  if (m_count == 0) return;
  CRect client;
  GetClientRect(&client);
  int fixed = 0;
  for (int i = 1; i < m_count; ++i) fixed += m_widths[i];
  int edges[kMaxPanes];
  // SB_SETPARTS wants right edges, with -1 for the border. A client width of 500 and two fixed
  // panes of 120 give 260, 380 and -1.
  int x = client.Width() > fixed ? client.Width() - fixed : 0;
  for (int i = 0; i < m_count; ++i) {
    edges[i] = i == m_count - 1 ? -1 : x;
    if (i + 1 < m_count) x += m_widths[i + 1];
  }
  SendMessage(SB_SETPARTS, m_count, reinterpret_cast<LPARAM>(edges));
}

void CStatusBar::GetPaneRect(int index, LPRECT rect) const {
  SendMessage(SB_GETRECT, index, reinterpret_cast<LPARAM>(rect));
}

BOOL CStatusBar::SetPaneText(int index, LPCSTR text, BOOL update) {
  if (index < 0 || index >= m_count) return FALSE;
  BOOL done = SendMessage(SB_SETTEXTA, index, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
  if (update) ::UpdateWindow(m_hWnd);
  return done;
}

CString CStatusBar::GetPaneText(int index) const {
  CString text;
  if (index < 0 || index >= m_count) return text;
  // The high word carries the drawing style, so only the low word is the length.
  int length = LOWORD(SendMessage(SB_GETTEXTLENGTHA, index));
  SendMessage(SB_GETTEXTA, index, reinterpret_cast<LPARAM>(text.GetBuffer(length + 1)));
  text.ReleaseBuffer();
  return text;
}
