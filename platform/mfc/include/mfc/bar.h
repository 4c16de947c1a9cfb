// Control bars docked along the frame's top or bottom edge, and the dialog
// bar: a child dialog made from a template. CFrameWnd::RecalcLayout places
// them.
#pragma once
#include "wnd.h"

#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_TOP CBRS_ALIGN_TOP
#define CBRS_BOTTOM CBRS_ALIGN_BOTTOM

class MFC_API CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)

 public:
  CControlBar();
  ~CControlBar() override;

  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD style) { m_dwStyle = style; }
  // The size the bar takes along its edge (its default size; the width is
  // stretched to the frame's).
  virtual CSize CalcFixedLayout(BOOL stretch, BOOL horizontal);

 protected:
  DWORD m_dwStyle;  // CBRS_ flags
  CSize m_sizeDefault;
};

class MFC_API CDialogBar : public CControlBar {
  DECLARE_DYNAMIC(CDialogBar)

 public:
  CDialogBar();
  ~CDialogBar() override;

  // A child dialog of parent from the template along the resource chain,
  // with control id nID, at the edge that style names (CBRS_TOP or
  // CBRS_BOTTOM); WS_VISIBLE in style shows it. FALSE without a template.
  virtual BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT nID);

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
