/*
 * Paints through OnPrepareDC and then OnDraw, and offers commands the window leaves unhandled to
 * its document.
 */
#include "mfc/view.h"

#include "mfc/document.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CView::CView() : m_pDocument(nullptr) {}
CView::~CView() = default;

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc, nullptr);
  OnDraw(&dc);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode) {
  if (CWnd::OnCmdMsg(nID, nCode)) return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode);
}

// Views must therefore be created with new and not touched after their window is destroyed.
void CView::PostNcDestroy() { delete this; }
