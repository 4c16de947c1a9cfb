// CDockBar: one of the frame's four dock bars, a child of the frame along
// one edge that holds the control bars docked there and lays them out one
// after the other along its length.
#pragma once
#include <vector>

#include "bar.h"

#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E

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
  void PostNcDestroy() override;  // made by the frame with new

 private:
  // Moves the bars into the dock bar's client area with the sizes that the
  // last CalcFixedLayout measured.
  void PlaceBars();
  std::vector<CControlBar*> m_bars;
  std::vector<CSize> m_measured;
  friend class CFrameWnd;
};
