// CDockContext: a bar's moves between its frame's dock bars and a floating
// frame: toggling, dragging by a move loop and resizing the floating frame.
#pragma once
#include "bar.h"

class MFC_API CDockContext {
 public:
  explicit CDockContext(CControlBar* bar);
  virtual ~CDockContext();

  // A docked bar floats; a floating one docks again at the side it left.
  virtual void ToggleDocking();

  // A move loop from a button down at pt (screen): the capture is taken and
  // a halftone outline of the floating frame's size follows the mouse. On
  // release the bar docks at the side whose dock bar the outline overlaps:
  // the side it was last docked at whenever the outline touches it, else the
  // side overlapped most (top, bottom, left, right on a tie); an empty dock
  // bar counts as the one-pixel line along its edge of the frame's client
  // area. Overlapping none, or with Ctrl held, the bar floats where the
  // outline was dropped. Esc, the right button or a lost capture cancel.
  // The outline is thin while it would dock, thick while it would float.
  virtual void StartDrag(CPoint pt);
  // Resizes the bar's floating frame by the edge or corner nHitTest
  // (HTLEFT to HTBOTTOMRIGHT) from a button down at pt (screen): each move
  // asks the bar's CalcDynamicLayout (LM_LENGTHY for a top or bottom edge),
  // the halftone outline shows the frame the answer gives, and the release
  // commits (LM_COMMIT) and resizes the frame, its opposite sides kept.
  // While the frame has MFS_4THICKFRAME a corner sizes as the top or bottom
  // edge it touches. Esc, the right button or a lost capture cancel and
  // leave the bar's floating size as it was.
  virtual void StartResize(int nHitTest, CPoint pt);

  CControlBar* m_pBar;
  UINT m_uMRUDockID;  // the dock bar the bar was last docked in
  // While the floating frame is resized: the edge or corner being dragged
  // (HTNOWHERE otherwise) and the frame's rectangle as tracked so far, in
  // screen coordinates; a bar's CalcDynamicLayout may read both and move
  // the rectangle's left or top.
  int m_nHitTest;
  CRect m_rectFrameDragHorz;

 private:
  enum class LoopEnd { kAccepted, kCancelled };
  // Runs the capture loop on the bar's window from start (screen): mouse
  // moves and the release go to onMove (screen point, Ctrl held), as does a
  // change of Ctrl; other messages are dispatched.
  template <typename OnMove>
  LoopEnd Track(CPoint start, OnMove onMove);
  // The dock bar id that rect (screen) docks at, 0 for none.
  UINT DockTarget(const CRect& rect) const;
  // The floating frame's rectangle for the bar's size, its sides opposite
  // the dragged edges at the place the resize started.
  CRect FitFrame(CSize size, const CRect& start) const;
  // Moves the outline to rect (thickness pixels wide); an empty rect erases it.
  void ShowOutline(const CRect& rect, int thickness);

  CRect m_rectOutline;
  int m_nOutlineThickness;
};
