// CDockBar: one of the frame's four dock bars, a child of the frame along
// one edge that holds the control bars docked there and lays them out one
// after the other along its length.
#pragma once
#include <vector>

#include "bar.h"
#include "dockcontext.h"

#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F

class MFC_API CDockBar : public CControlBar {
  DECLARE_DYNAMIC(CDockBar)

 public:
  explicit CDockBar(BOOL floating = FALSE);
  ~CDockBar() override;

  // A child of parent with control id nID along the side that style names
  // (one CBRS_ALIGN_* bit).
  BOOL Create(CWnd* parent, DWORD style, UINT nID);
  // Across the dock bar: the thickness of its thickest visible bar (0 when
  // none shows); along it: 32767, cut by the frame to its room.
  CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;

  void DockControlBar(CControlBar* bar);
  void RemoveControlBar(CControlBar* bar);
  const std::vector<CControlBar*>& Bars() const { return m_bars; }
  BOOL IsHorizontal() const { return (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }

  BOOL m_bFloating;

 protected:
  void PostNcDestroy() override;  // made by the frame with new, unless floating

 private:
  // Moves the bars into the dock bar's client area with the sizes that the
  // last CalcFixedLayout measured.
  void PlaceBars();
  std::vector<CControlBar*> m_bars;
  std::vector<CSize> m_measured;
  friend class CFrameWnd;
  friend class CMiniDockFrameWnd;
};

// CMiniDockFrameWnd: the small tool window that holds a floating bar in its
// own dock bar, titled with the bar's title. Its close button hides the bar,
// its caption drags the bar (so that it can dock again), its sizing border
// resizes it through the bar's dock context, and a double click on its
// caption docks the bar again.
class MFC_API CMiniDockFrameWnd : public CWnd {
  DECLARE_DYNAMIC(CMiniDockFrameWnd)

 public:
  CMiniDockFrameWnd();
  ~CMiniDockFrameWnd() override;

  // An owned tool window of the dock site, with MFS_4THICKFRAME in its style
  // until the bar lets it be resized by the corners too.
  BOOL Create(CWnd* dockSite);
  // The window sized around its bar's floating size.
  void RecalcLayout();
  // The window size of a floating frame whose client area is client.
  static CSize CalcFrameSize(CSize client);
  // What a frame of the given style sizes by at hit-test code hit: with
  // MFS_4THICKFRAME a corner sizes as the top or bottom edge it touches.
  static int SizingCode(int hit, DWORD style);

  CDockBar m_wndDockBar;

 protected:
  void PostNcDestroy() override;  // made by the frame with new
  afx_msg void OnClose();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
  afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  CDockContext* BarDockContext() const;
};
