// CDC: a device context with its mapping, and the client and paint DCs.
#pragma once
#include "gdiobj.h"
#include "geometry.h"

class CWnd;

class MFC_API CDC : public CObject {
 public:
  CDC();
  ~CDC() override;

  HDC m_hDC;
  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }
  BOOL Attach(HDC hDC);
  HDC Detach();

  int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
  int GetMapMode() const { return ::GetMapMode(m_hDC); }
  CSize SetWindowExt(int cx, int cy);
  CPoint SetWindowOrg(int x, int y);
  CSize SetViewportExt(int cx, int cy);
  CPoint SetViewportOrg(int x, int y);
  void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
  void DPtoLP(LPPOINT points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }

  // Drawing of the control bars: 3-D frames, solid fills, the halftone
  // tracker and the caption buttons.
  void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  void FillSolidRect(LPCRECT rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  BOOL PatBlt(int x, int y, int width, int height, DWORD rop) {
    return ::PatBlt(m_hDC, x, y, width, height, rop);
  }
  BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state) {
    return ::DrawFrameControl(m_hDC, rect, type, state);
  }
  // The previous brush of the DC (a temporary object), or nullptr.
  CBrush* SelectObject(CBrush* brush);
  // A 50 % grey checker, shared and never deleted by its users.
  static CBrush* GetHalftoneBrush();

 private:
  CBrush m_oldBrush;  // wraps what SelectObject gave back
};

class MFC_API CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 private:
  HWND m_hWnd;
};

// The whole window, non-client area included.
class MFC_API CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* wnd);
  ~CWindowDC() override;

 private:
  HWND m_hWnd;
};

class MFC_API CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps;

 private:
  HWND m_hWnd;
};
