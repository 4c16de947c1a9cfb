/*
 * Wraps GDI device contexts. CDC forwards mapping and drawing calls to the handle it holds but
 * does not release it; CWindowDC, CClientDC and CPaintDC get their handle in the constructor and
 * give it back in the destructor.
 */
#include "mfc/dc.h"

#include "mfc/wnd.h"

CDC::CDC() : m_hDC(nullptr) {}
// The old brush is only borrowed, so it is let go before its wrapper could delete it.
CDC::~CDC() { m_oldBrush.Detach(); }

BOOL CDC::Attach(HDC hDC) {
  // A second handle is refused, so the first cannot be lost.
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

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
  Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft,
             bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  FillSolidRect(x, y, cx - 1, 1, topLeft);
  FillSolidRect(x, y, 1, cy - 1, topLeft);
  // The negative width is put right by NormalizeRect. For x 0 and cx 10 it gives the span 9 to 10,
  // the last column inside the rectangle.
  FillSolidRect(x + cx, y, -1, cy, bottomRight);
  FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  // Opaque text output with no text fills the rectangle in the background colour, so no brush is
  // needed; the old colour is then restored.
  COLORREF old = ::SetBkColor(m_hDC, color);
  ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  CRect rect(x, y, x + cx, y + cy);
  rect.NormalizeRect();
  FillSolidRect(&rect, color);
}

CBrush* CDC::SelectObject(CBrush* brush) {
  // A null brush selects the stock hollow brush, so shapes are not filled.
  HGDIOBJ old = ::SelectObject(m_hDC, brush ? brush->m_hObject : ::GetStockObject(NULL_BRUSH));
  m_oldBrush.Detach();
  if (!old) return nullptr;
  m_oldBrush.Attach(old);
  // The result points to a member that the next call reuses, so a caller can't keep it across two
  // selections.
  return &m_oldBrush;
}

CBrush* CDC::GetHalftoneBrush() {
  // Made on first use and shared from then on, so callers must not delete it.
  static CBrush* brush = [] {
    WORD bits[8];
    // Odd rows shift 0x5555 to 0xAAAA, which offsets their dots by one pixel and gives a
    // checkerboard.
    for (int i = 0; i < 8; ++i) bits[i] = static_cast<WORD>(0x5555 << (i & 1));
    HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 1, bits);
    CBrush* made = new CBrush;
    made->CreatePatternBrush(bitmap);
    ::DeleteObject(bitmap);
    return made;
  }();
  return brush;
}

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) {
  Attach(::GetWindowDC(m_hWnd));
}
CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CPaintDC::CPaintDC(CWnd* wnd) : m_ps(), m_hWnd(wnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }
CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  // EndPaint has already released the DC, so the handle is just dropped.
  Detach();
}
