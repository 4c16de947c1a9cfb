// CDC: a device context with its mapping, and the client and paint DCs.
#pragma once
#include "geometry.h"
#include "object.h"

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
};

class MFC_API CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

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
