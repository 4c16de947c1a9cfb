#include "mfc/bar.h"

#include "mfc/dialog.h"
#include "mfc/frame.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CControlBar::CControlBar() : m_dwStyle(0) {}
CControlBar::~CControlBar() = default;

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) { return m_sizeDefault; }

CDialogBar::CDialogBar() = default;
CDialogBar::~CDialogBar() = default;

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT nID) {
  if (!parent || !parent->m_hWnd || m_hWnd) return FALSE;
  HWND hWnd = AfxCreateDialogWindow(this, MAKEINTRESOURCEA(templateId), parent->m_hWnd);
  if (!hWnd) return FALSE;
  m_dwStyle = style & CBRS_ALIGN_ANY;
  if (!(m_dwStyle & CBRS_ALIGN_ANY)) m_dwStyle = CBRS_ALIGN_TOP;
  LONG windowStyle = ::GetWindowLongA(hWnd, GWL_STYLE);
  ::SetWindowLongA(hWnd, GWL_STYLE, (windowStyle & ~(WS_POPUP | WS_CAPTION)) | WS_CHILD);
  SetDlgCtrlID(static_cast<int>(nID));
  CRect r;
  GetWindowRect(&r);
  m_sizeDefault = r.Size();
  ::ShowWindow(hWnd, (style & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
  if (parent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) static_cast<CFrameWnd*>(parent)->RecalcLayout();
  return TRUE;
}

LRESULT CDialogBar::DefWindowProc(UINT, WPARAM, LPARAM) { return 0; }
