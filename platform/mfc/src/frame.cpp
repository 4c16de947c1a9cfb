#include "mfc/frame.h"

#include "mfc/app.h"
#include "mfc/bar.h"
#include "mfc/statusbar.h"
#include "mfc/view.h"

#include <vector>

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() : m_pViewActive(nullptr) {}
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCSTR title, DWORD style, const RECT& rect, CWnd* parent) {
  return CreateEx(0, nullptr, title, style, rect, parent, 0);
}

CWnd* CFrameWnd::GetMessageBar() {
  return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR));
}

void CFrameWnd::SetMessageText(LPCSTR text) {
  CWnd* bar = GetMessageBar();
  if (bar && bar->IsKindOf(RUNTIME_CLASS(CStatusBar)))
    static_cast<CStatusBar*>(bar)->SetPaneText(0, text);
}

void CFrameWnd::SetMessageText(UINT id) {
  CString text;
  text.LoadString(id);
  SetMessageText(text);
}

void CFrameWnd::RecalcLayout() {
  CRect client;
  GetClientRect(&client);
  CWnd* status = GetMessageBar();
  if (status && status->IsKindOf(RUNTIME_CLASS(CStatusBar))) {
    static_cast<CStatusBar*>(status)->UpdateLayout();
    CRect barRect;
    status->GetWindowRect(&barRect);
    client.bottom -= barRect.Height();
  }
  // Control bars in the order they were made (the newest child is first).
  std::vector<CControlBar*> bars;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    CWnd* wnd = CWnd::FromHandlePermanent(child);
    if (wnd && wnd->IsKindOf(RUNTIME_CLASS(CControlBar)) && (wnd->GetStyle() & WS_VISIBLE))
      bars.insert(bars.begin(), static_cast<CControlBar*>(wnd));
  }
  for (CControlBar* bar : bars) {
    const int height = bar->CalcFixedLayout(TRUE, TRUE).cy;
    if (bar->GetBarStyle() & CBRS_ALIGN_BOTTOM) {
      client.bottom -= height;
      bar->MoveWindow(client.left, client.bottom, client.Width(), height);
    } else {
      bar->MoveWindow(client.left, client.top, client.Width(), height);
      client.top += height;
    }
  }
  if (m_pViewActive && m_pViewActive->m_hWnd)
    m_pViewActive->MoveWindow(client.left, client.top, client.Width(), client.Height());
}

void CFrameWnd::OnSize(UINT, int, int) { RecalcLayout(); }

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode) {
  if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode);
}

void CFrameWnd::PostNcDestroy() { delete this; }
