#include "mfc/dc.h"

#include "mfc/wnd.h"

CDC::CDC() : m_hDC(nullptr) {}
CDC::~CDC() = default;

BOOL CDC::Attach(HDC hDC) {
  if (!hDC || m_hDC) return FALSE;
  m_hDC = hDC;
  return TRUE;
}

HDC CDC::Detach() {
  HDC hDC = m_hDC;
  m_hDC = nullptr;
  return hDC;
}

CSize CDC::SetWindowExt(int cx, int cy) {
  SIZE old = {};
  ::SetWindowExtEx(m_hDC, cx, cy, &old);
  return old;
}

CPoint CDC::SetWindowOrg(int x, int y) {
  POINT old = {};
  ::SetWindowOrgEx(m_hDC, x, y, &old);
  return old;
}

CSize CDC::SetViewportExt(int cx, int cy) {
  SIZE old = {};
  ::SetViewportExtEx(m_hDC, cx, cy, &old);
  return old;
}

CPoint CDC::SetViewportOrg(int x, int y) {
  POINT old = {};
  ::SetViewportOrgEx(m_hDC, x, y, &old);
  return old;
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CPaintDC::CPaintDC(CWnd* wnd) : m_ps(), m_hWnd(wnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }
CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  Detach();
}
