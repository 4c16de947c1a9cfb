// Control bars: bars that the frame places along its edges, directly (the
// dialog bar) or in one of its dock bars (CDockBar, dockbar.h), and the
// dialog bar: a child dialog made from a template.
#pragma once
#include "wnd.h"

// Bar styles (m_dwStyle): the side the bar sits at, the borders it draws,
// floating, and whether its dock bar asks it for a dynamic layout.
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_FLOATING 0x0001L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_ALL 0x0040FFFFL
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// Modes of CalcDynamicLayout.
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

// The style bit of a floating frame that allows resizing by the edges only.
#define MFS_4THICKFRAME 0x0002L

class CDockBar;
class CDockContext;
class CFrameWnd;

class MFC_API CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)

 public:
  CControlBar();
  ~CControlBar() override;

  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD style) { m_dwStyle = style; }
  // The sides (CBRS_ALIGN_*) the bar may be docked at.
  void EnableDocking(DWORD dockStyle);
  BOOL IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }
  // The first frame among the bar's ancestors.
  CFrameWnd* GetDockingFrame() const;
  // Fills the non-client area with the button face colour.
  void EraseNonClient();

  // The size the bar takes along its edge (its default size; the width is
  // stretched to the frame's).
  virtual CSize CalcFixedLayout(BOOL stretch, BOOL horizontal);
  // The base answers the fixed layout for LM_STRETCH and LM_HORZ of mode.
  virtual CSize CalcDynamicLayout(int length, DWORD mode);
  // Called at idle for each visible bar of the frame.
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL disableIfNoHandler);

  DWORD m_dwDockStyle;
  CFrameWnd* m_pDockSite;
  CDockBar* m_pDockBar;
  CDockContext* m_pDockContext;  // made by EnableDocking

 protected:
  DWORD m_dwStyle;  // CBRS_ flags
  CSize m_sizeDefault;

 private:
  // A ShowControlBar with delay, carried out by the frame at idle.
  enum { kNoDelay, kDelayShow, kDelayHide } m_delayedShow;
  friend class CFrameWnd;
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
