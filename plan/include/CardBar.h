// The docking card bar: a control bar of the host's frame around the card
// and library panel, with a gripper, a close and a float button, and a
// sizing edge that the user drags to change its width or height.
#pragma once
#include <mfc/mfc.h>

#include "PlanApi.h"

class PLAN_API CCardBar : public CControlBar {
  DECLARE_DYNAMIC(CCardBar)

 public:
  CCardBar();
  ~CCardBar() override;

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  // The bar's window around pDialog, made from template nDialogID as the
  // bar's child. FALSE only when the bar's own window cannot be made.
  virtual BOOL Create(CWnd* pParentWnd, CDialog* pDialog, CString& title, UINT nDialogID, DWORD dwStyle);

  void StartTracking();
  void StopTracking(BOOL bAccept);
  void OnInvertTracker(const CRect& rect);
  BOOL IsHorz() const;
  // A client point in window coordinates.
  CPoint& ClientToWnd(CPoint& point);

  COLORREF m_clrBtnHilight;
  COLORREF m_clrBtnShadow;
  CSize m_sizeMin;
  CSize m_sizeHorz;
  CSize m_sizeVert;
  CSize m_sizeFloat;
  CRect m_rectBorder;
  CRect m_rectTracker;
  UINT m_nDockBarID;
  CPoint m_ptOld;
  BOOL m_bTracking;
  BOOL m_bInRecalcNC;
  int m_cxEdge;
  CRect m_rectFloatBtn;
  CRect m_rectCloseBtn;
  CRect m_rectGripper;
  int m_cxGripper;
  int m_cxBorder;
  int m_cyBorder;
  CDialog* m_pDialog;
  CBrush m_brushBkgd;
  int m_cxMin;
  int m_cyMin;
  int m_cyCaption;

 protected:
  void DrawGripper(CDC& dc);

  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  afx_msg void OnNcPaint();
  afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  // Width or height of the frame's dock bar nID, or of the frame's client
  // area when the frame has no such dock bar.
  int DockBarLength(UINT nID, BOOL bHorz) const;
};
